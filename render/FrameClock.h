// SPDX-License-Identifier: GPL-3.0-or-later
// The clock that paces what an animation shows: one step per frame of the screen's refresh.
// The game's state never waits for it; only the pictures that reach the screen do.
#pragma once

#include <QTimer>

#include <functional>

class QWidget;

class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    // Calls `frame` once, one frame of the screen from now. A call while one is waiting
    // replaces the waiting one.
    virtual void Next(std::function<void()> frame) = 0;
    // Forgets the waiting call, if any.
    virtual void Stop() = 0;
};

// The period of one refresh of a screen that reports `refreshRate` frames per second, in
// whole milliseconds rounded up, so that a step covers at least one refresh: 17 ms at 60 Hz,
// 7 ms at 144 Hz. A screen that reports no usable rate counts as a 60 Hz one.
int FrameMilliseconds(double refreshRate);

// The real clock: a precise single-shot timer of one refresh period of the screen that
// `widget` is on at the moment of each call.
class TScreenFrameClock : public IFrameClock {
public:
    TScreenFrameClock();
    QWidget* Widget = nullptr; // whose screen sets the pace; none: a 60 Hz screen
    void Next(std::function<void()> frame) override;
    void Stop() override;

private:
    QTimer timer_;
    std::function<void()> frame_;
};
