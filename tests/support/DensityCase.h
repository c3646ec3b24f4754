// SPDX-License-Identifier: GPL-3.0-or-later
// A row of the tables of pictures drawn at a screen's density: the design size times `scale`
// in logical pixels, drawn in device pixels at the device pixel ratio `ratio`.
#pragma once

#include <QImage>
#include <QSize>
#include <gtest/gtest.h>

#include <ostream>

struct DensityCase {
    const char* name;
    double scale;
    double ratio;
    int width, height; // the picture in device pixels
    friend void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.name; }
};

// The picture has the row's device pixels and ratio, and the design size times the scale.
inline void ExpectDrawnAtDensity(const QImage& picture, const DensityCase& c, QSize design) {
    EXPECT_EQ(picture.size(), QSize(c.width, c.height));
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), c.ratio);
    EXPECT_EQ(picture.deviceIndependentSize().toSize(),
              QSize(qRound(design.width() * c.scale), qRound(design.height() * c.scale)));
}
