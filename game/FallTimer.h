// The fall timer: a periodic timer with the Enabled, Interval and Tag the game cycle uses.
#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>

class TFallTimer {
public:
    explicit TFallTimer(std::function<void()> onTick) : OnTick(std::move(onTick)) {
        Timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&Timer, &QTimer::timeout, [this] { OnTick(); });
    }
    bool Enabled() const { return Timer.isActive(); }
    // Starting begins a full interval; stopping discards the running one.
    void SetEnabled(bool on) { on ? Timer.start(IntervalMs) : Timer.stop(); }
    int32_t Interval() const { return IntervalMs; }
    // A running timer starts its new interval at once.
    void SetInterval(int32_t ms) {
        IntervalMs = ms;
        if (Timer.isActive()) Timer.start(IntervalMs);
    }
    int32_t Tag = 0; // the piece's fall counter

private:
    std::function<void()> OnTick;
    QTimer Timer;
    int32_t IntervalMs = 500;
};
