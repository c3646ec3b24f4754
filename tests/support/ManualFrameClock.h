// SPDX-License-Identifier: GPL-3.0-or-later
// A frame clock that moves only when the test says a frame has passed.
#pragma once

#include "render/FrameClock.h"

#include <functional>
#include <utility>

class TManualFrameClock : public IFrameClock {
public:
    std::function<void()> Waiting; // the call due at the next frame
    int Requests = 0;

    void Next(std::function<void()> frame) override {
        Waiting = std::move(frame);
        ++Requests;
    }
    void Stop() override { Waiting = nullptr; }
    // One frame passes: runs the waiting call. False when none was waiting.
    bool Frame() {
        if (!Waiting) return false;
        std::function<void()> frame = std::move(Waiting);
        Waiting = nullptr;
        frame();
        return true;
    }
};
