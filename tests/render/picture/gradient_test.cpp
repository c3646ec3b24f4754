// The blue gradient behind the pit at every shape of picture.
#include "RenderTestSupport.h"

#include "render/Gradient.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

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
