// SPDX-License-Identifier: GPL-3.0-or-later
// The fall timer as the game cycle sees it: Enabled, Interval and Tag as plain state. The
// window's real timer only follows it, through the driver it is given.
#pragma once

#include <cstdint>

class ITimerDriver {
public:
    virtual ~ITimerDriver() = default;
    // Running: a full interval of `intervalMs` starts now (any running one is discarded).
    virtual void TimerChanged(bool running, int32_t intervalMs) = 0;
};

class TFallTimer {
public:
    bool Enabled() const { return enabled_; }
    // Starting begins a full interval; stopping discards the running one.
    void SetEnabled(bool on) {
        enabled_ = on;
        if (Driver) Driver->TimerChanged(on, interval_);
    }
    int32_t Interval() const { return interval_; }
    // A running timer starts its new interval at once.
    void SetInterval(int32_t ms) {
        interval_ = ms;
        if (enabled_ && Driver) Driver->TimerChanged(true, interval_);
    }

    int32_t Tag = 0;                // the piece's fall counter
    ITimerDriver* Driver = nullptr; // none: nothing follows (headless games and tests)

private:
    bool enabled_ = false;
    int32_t interval_ = 500;
};
