// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the pause window: an evening landscape (a sky from deep blue to orange with lit
// clouds, a dark hill, a bare tree against the sky), painted by code so it is sharp at any
// pixel density.
#pragma once

#include <QImage>

inline constexpr int PausePictureWidth = 400;
inline constexpr int PausePictureHeight = 270;

// The picture is designed 400 x 270; it is drawn at that size times scale, in device pixels
// times devicePixelRatio, and tagged with that ratio, so a painter places it at 400 x 270 times
// scale.
QImage DrawPausePicture(double scale = 1.0, double devicePixelRatio = 1.0);
