// The pit view's pictures across sizes: a render after a resize against a fresh view of the new
// size, and a picture that outlives its renderer.
#include "ViewRig.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

// Cubes in about two cells of three, the same in every view.
void FillPit(TPitGrid& pit) {
    for (int32_t z = 1; z <= pit.Tiefe; ++z)
        for (int32_t x = 1; x <= pit.Breite; ++x)
            for (int32_t y = 1; y <= pit.Hoehe; ++y)
                if ((x * 7 + y * 5 + z * 3) % 3 != 0) pit.Occupy(x, y, z);
}

struct TResizeCase {
    std::string Name;
    QSize From, To;
    bool Gradient;
    friend void PrintTo(const TResizeCase& c, std::ostream* os) { *os << c.Name; }
};

class RenderAfterResize : public ::testing::TestWithParam<TResizeCase> {};

TEST_P(RenderAfterResize, IsTheRenderOfAFreshViewOfTheNewSize) {
    const TResizeCase& c = GetParam();
    TViewRig resized(5, 4, 9, c.From.width(), c.From.height(), c.Gradient);
    FillPit(resized.Grid);
    resized.Render();
    resized.Present();
    resized.Layout(QRect(QPoint(0, 0), c.To));
    resized.Render();
    resized.Present();

    TViewRig fresh(5, 4, 9, c.To.width(), c.To.height(), c.Gradient);
    FillPit(fresh.Grid);
    fresh.Render();
    fresh.Present();
    ASSERT_EQ(resized.Pit.Picture.size(), c.To);
    EXPECT_EQ(resized.Pit.Picture, fresh.Pit.Picture);
    EXPECT_EQ(resized.View.Screen, fresh.View.Screen);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RenderAfterResize,
    ::testing::Values(TResizeCase{"Shrinks", {300, 240}, {150, 120}, false},
                      TResizeCase{"ShrinksWithGradient", {300, 240}, {150, 120}, true},
                      TResizeCase{"Grows", {150, 120}, {301, 241}, false},
                      TResizeCase{"GrowsWithGradient", {150, 120}, {301, 241}, true},
                      TResizeCase{"OnePixelNarrowerWithGradient", {300, 240}, {299, 240}, true},
                      TResizeCase{"SameBytesOtherShapeWithGradient", {200, 120}, {120, 200}, true}),
    RowName);

// A picture handed out outlives the renderer that drew it.
TEST(Picture, OutlivesTheRenderer) {
    auto rig = std::make_unique<TPitRig<>>(5, 4, 9, 120, 100, true);
    FillPit(rig->Grid);
    rig->Render();
    const QImage picture = rig->Pit.Picture;
    const QImage before = picture.copy();
    rig.reset();
    EXPECT_EQ(picture, before);
}

} // namespace
