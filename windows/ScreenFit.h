// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the game's windows whole on small screens: how far a window of fixed design size must
// shrink to fit a screen's free area (without the taskbar), and where it goes so that it lies
// wholly on it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The room a window manager's frame and title bar take around a client area, at most.
inline constexpr QSize FrameAllowance{16, 40};

// The factor, at most 1, by which a client area of `client` pixels must shrink so that it and its
// frame lie inside `available`. An empty area asks nothing.
double FitScale(QSize client, const QRect& available);

// A size of the 120-dpi design at `scale`: rounded to whole pixels, at least one.
int DesignPixels(int designPixels, double scale);

// The scale of a window whose client area is `design` pixels at 120 dpi, shown at `scale` (the
// screen's logical dpi / 120; one that is not positive counts as 1), shrunk by FitScale so that
// the window and its frame lie inside `available`.
double FittedScale(double scale, QSize design, const QRect& available);

// Where a window of frame size `own` goes to be centred on `outer`: half the difference of their
// sizes from its corner, truncated towards zero, also where the window is the larger.
QPoint CentredOn(const QRect& outer, QSize own);

// Where a window whose frame is `frame` goes so that it lies inside `available`: where it is when
// it fits, else moved by as little as it takes (its top left corner first when it is too big).
QPoint KeepInside(const QRect& frame, const QRect& available);

// The free area of the screen a window is on (or the primary screen's); empty without a screen.
QRect AvailableArea(const QWidget* w);

// A window's frame as it is, or, where the window manager has not framed it yet, as large as a
// frame may be, with the client area inside it at the top.
QRect FrameOf(const QWidget* w);

// Moves a window onto `available` as KeepInside says, counting its frame as FrameOf does.
void MoveInside(QWidget* w, const QRect& available);
