// SPDX-License-Identifier: GPL-3.0-or-later
// The blue gradient behind the pit at every shape of picture, drawn whole and worked out pixel
// by pixel.
#include "RenderTestSupport.h"

#include "render/Gradient.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <ostream>
#include <string>

namespace {

struct TGradientCase {
    std::string Name;
    int32_t Width, Height;
    friend void PrintTo(const TGradientCase& c, std::ostream* os) { *os << c.Name; }
};

class GradientShape : public ::testing::TestWithParam<TGradientCase> {};

// Every pixel is written (the picture starts out in a colour the gradient never has) and is
// the colour of the last ring drawn over it.
TEST_P(GradientShape, IsTheRingsDrawnOneAfterTheOther) {
    const TGradientCase& c = GetParam();
    QImage ground(c.Width, c.Height, QImage::Format_RGB32);
    ground.fill(0xFF123456u);
    DrawGradient(ground);
    const std::vector<uint32_t> expected = ExpectedGradient(c.Width, c.Height);
    for (int32_t y = 0; y < c.Height; ++y)
        for (int32_t x = 0; x < c.Width; ++x)
            ASSERT_EQ(PixelAt(ground, x, y), expected[static_cast<size_t>(y) * c.Width + x])
                << "pixel " << x << "," << y;
}

// The same pixels worked out one by one, asked for in short pieces of each row so that a piece
// starting or ending anywhere, in either half, is checked.
TEST_P(GradientShape, IsTheSamePixelByPixel) {
    const TGradientCase& c = GetParam();
    const TGradientPixels gradient(c.Width, c.Height);
    const std::vector<uint32_t> expected = ExpectedGradient(c.Width, c.Height);
    std::vector<QRgb> row(static_cast<size_t>(c.Width), 0xFF123456u);
    for (int32_t y = 0; y < c.Height; ++y) {
        for (int32_t x0 = 0; x0 < c.Width; x0 += 7)
            gradient.Row(y, x0, std::min(x0 + 7, c.Width), row.data() + x0);
        for (int32_t x = 0; x < c.Width; ++x)
            ASSERT_EQ(FromQRgb(row[static_cast<size_t>(x)]),
                      expected[static_cast<size_t>(y) * c.Width + x])
                << "pixel " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GradientShape,
    ::testing::Values(TGradientCase{"OnePixel", 1, 1}, TGradientCase{"OneRow", 9, 1},
                      TGradientCase{"OneColumn", 1, 9}, TGradientCase{"TwoByTwo", 2, 2},
                      TGradientCase{"ThreeByThree", 3, 3}, TGradientCase{"EvenSquare", 64, 64},
                      TGradientCase{"OddSquare", 65, 65}, TGradientCase{"OneWider", 65, 64},
                      TGradientCase{"OneTaller", 64, 65}, TGradientCase{"Wide", 120, 80},
                      TGradientCase{"Tall", 80, 121}, TGradientCase{"Strip", 301, 17},
                      TGradientCase{"Pole", 16, 233}, TGradientCase{"OddBoth", 257, 199},
                      // Past 1020 pixels the shade rounds to 255 a step or two outside the
                      // middle, so two rings share a left column.
                      TGradientCase{"WiderThan1020", 1090, 31},
                      TGradientCase{"TallerThan1020", 31, 1090}),
    RowName);

} // namespace
