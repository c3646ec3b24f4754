// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

// Works out the scales and positions that keep windows on a screen. FittedScale turns the design
// size into pixels before FitScale compares it with the free area; MoveInside takes the frame from
// FrameOf and its target from KeepInside. An empty area leaves scale and position as they are.
double FitScale(QSize client, const QRect& available) {
    if (available.isEmpty() || client.isEmpty()) return 1.0;
    const double w = double(available.width() - FrameAllowance.width()) / client.width();
    const double h = double(available.height() - FrameAllowance.height()) / client.height();
    // The tighter direction decides: a 520 x 400 client in a 276 x 1000 area gives (276 - 16) /
    // 520 = 0.5. The lower bound keeps the factor positive where the area is smaller than the
    // frame.
    return std::clamp(std::min(w, h), 0.1, 1.0);
}

int DesignPixels(int designPixels, double scale) {
    return std::max(1, qRound(designPixels * scale));
}

double FittedScale(double scale, QSize design, const QRect& available) {
    const double s = scale > 0 ? scale : 1.0;
    return s * FitScale(QSize(DesignPixels(design.width(), s), DesignPixels(design.height(), s)),
                        available);
}

QPoint CentredOn(const QRect& outer, QSize own) {
    return {outer.x() + (outer.width() - own.width()) / 2,
            outer.y() + (outer.height() - own.height()) / 2};
}

QPoint KeepInside(const QRect& frame, const QRect& available) {
    if (available.isEmpty()) return frame.topLeft();
    // QRect::right() is left + width - 1, hence the + 1. The outer max lets the left edge win when
    // the frame is too wide.
    const int x =
        std::max(available.left(), std::min(frame.x(), available.right() + 1 - frame.width()));
    const int y =
        std::max(available.top(), std::min(frame.y(), available.bottom() + 1 - frame.height()));
    return {x, y};
}

QRect AvailableArea(const QWidget* w) {
    const QScreen* s = w ? w->screen() : nullptr;
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

QRect FrameOf(const QWidget* w) {
    QRect frame = w->frameGeometry();
    if (frame.size() == w->size()) frame.setSize(w->size() + FrameAllowance);
    return frame;
}

void MoveInside(QWidget* w, const QRect& available) {
    const QRect frame = FrameOf(w);
    const QPoint frameAt = KeepInside(frame, available);
    w->move(w->pos() + (frameAt - frame.topLeft()));
}
