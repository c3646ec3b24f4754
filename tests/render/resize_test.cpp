// SPDX-License-Identifier: GPL-3.0-or-later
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

// A copy of a picture taken before a resize keeps its pixels, however the view's pictures
// are redrawn afterwards at the new size; with no copy about, the view draws on the memory it
// had, also when the size changes: the presented screen shares the picture's pixels, and the
// picture is redrawn in the renderer's other memory, so the two memories take turns.
TEST(PictureMemory, StaysWithACopyAndIsReusedWithoutOne) {
    TViewRig rig(5, 4, 9, 300, 240, true);
    FillPit(rig.Grid);
    rig.Render();
    rig.Present();
    {
        const QImage picture = rig.Pit.Picture, screen = rig.View.Screen;
        const QImage pictureBefore = picture.copy(), screenBefore = screen.copy();
        for (const QSize size : {QSize(299, 240), QSize(150, 120)}) {
            rig.Layout(QRect(QPoint(0, 0), size));
            rig.Render();
            rig.Present();
        }
        EXPECT_EQ(picture, pictureBefore);
        EXPECT_EQ(screen, screenBefore);
    }

    // The copies are gone: from here on the view draws on the renderer's two memories alone.
    // (While they were about, both memories were taken and the last picture had memory of its
    // own, which an allocator may or may not hand out again at the same place.)
    rig.Layout(QRect(0, 0, 150, 119));
    rig.Render();
    rig.Present();
    const uchar* shown = rig.View.Screen.constBits();
    rig.Layout(QRect(0, 0, 150, 120));
    rig.Render();
    const uchar* other = rig.Pit.Picture.constBits();
    ASSERT_NE(other, shown) << "the screen keeps showing its pixels until the next present";
    rig.Present();
    for (const QSize size : {QSize(149, 120), QSize(120, 150), QSize(150, 120), QSize(150, 119)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        rig.Layout(QRect(QPoint(0, 0), size));
        rig.Render();
        EXPECT_EQ(rig.Pit.Picture.constBits(), shown);
        rig.Present();
        EXPECT_EQ(rig.View.Screen.constBits(), shown);
        std::swap(shown, other);
    }
}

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
