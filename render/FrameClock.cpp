// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FrameClock.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

int FrameMilliseconds(double refreshRate) {
    // Below 1 Hz (0 from platforms that do not know, or nonsense) the usual 60 Hz stands in.
    const double rate = std::isfinite(refreshRate) && refreshRate >= 1 ? refreshRate : 60.0;
    // 1000 / 60 is 16.67: rounding up gives 17. A hair of floating-point noise above a whole
    // number (1000 / 125 = 8) must not give one more.
    return std::max(1, static_cast<int>(std::ceil(1000.0 / rate - 1e-9)));
}

TScreenFrameClock::TScreenFrameClock() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        std::function<void()> frame = std::move(frame_);
        frame_ = nullptr;
        if (frame) frame();
    });
}

void TScreenFrameClock::Next(std::function<void()> frame) {
    const QScreen* screen = Widget ? Widget->screen() : nullptr;
    frame_ = std::move(frame);
    timer_.start(FrameMilliseconds(screen ? screen->refreshRate() : 0));
}

void TScreenFrameClock::Stop() {
    timer_.stop();
    frame_ = nullptr;
}
