// SPDX-License-Identifier: GPL-3.0-or-later
// Playing the sound cues: behind a small interface, so tests hear nothing and can listen in.
#pragma once

#include <QString>

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // Starts playing the file and returns at once; a new call cuts off the current one.
    virtual void Play(const QString& path) = 0;
};

// Plays nothing.
class TSilentPlayer : public ISoundPlayer {
public:
    void Play(const QString&) override {}
};
