// SPDX-License-Identifier: GPL-3.0-or-later
// The picture at the top of the right column: a small pit seen from above with a few settled
// cubes, and the game's name. Drawn from code, so it is sharp at any pixel density.
#pragma once

#include <QImage>

// The picture is designed 224 x 60; it is drawn at that size times scale, in device pixels
// times devicePixelRatio, and tagged with that ratio.
QImage DrawTitlePicture(double scale, double devicePixelRatio);

inline constexpr int TitlePictureWidth = 224;
inline constexpr int TitlePictureHeight = 60;
