// The pit view's pictures across sizes: the gradient at every shape, a render after a resize
// against a fresh view of the new size, and the memory the pictures keep between sizes.
#include "RenderTestSupport.h"

#include "render/Gradient.h"
#include "render/PictureMemory.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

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
    TPitRig<> resized(5, 4, 9, c.From.width(), c.From.height(), c.Gradient);
    FillPit(resized.Grid);
    resized.Pit.Render();
    resized.Pit.Present();
    resized.Pit.Layout(QRect(QPoint(0, 0), c.To));
    resized.Pit.Render();
    resized.Pit.Present();

    TPitRig<> fresh(5, 4, 9, c.To.width(), c.To.height(), c.Gradient);
    FillPit(fresh.Grid);
    fresh.Pit.Render();
    fresh.Pit.Present();
    ASSERT_EQ(resized.Pit.Picture.size(), c.To);
    EXPECT_EQ(resized.Pit.Picture, fresh.Pit.Picture);
    EXPECT_EQ(resized.Pit.Screen, fresh.Pit.Screen);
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
// picture is redrawn in the view's other memory, so the two memories take turns.
TEST(PictureMemory, StaysWithACopyAndIsReusedWithoutOne) {
    TPitRig<> rig(5, 4, 9, 300, 240, true);
    FillPit(rig.Grid);
    rig.Pit.Render();
    rig.Pit.Present();
    const QImage picture = rig.Pit.Picture, screen = rig.Pit.Screen;
    const QImage pictureBefore = picture.copy(), screenBefore = screen.copy();
    for (const QSize size : {QSize(299, 240), QSize(150, 120)}) {
        rig.Pit.Layout(QRect(QPoint(0, 0), size));
        rig.Pit.Render();
        rig.Pit.Present();
    }
    EXPECT_EQ(picture, pictureBefore);
    EXPECT_EQ(screen, screenBefore);

    const uchar* shown = rig.Pit.Screen.constBits();
    rig.Pit.Layout(QRect(0, 0, 150, 119));
    rig.Pit.Render();
    const uchar* other = rig.Pit.Picture.constBits();
    ASSERT_NE(other, shown) << "the screen keeps showing its pixels until the next present";
    rig.Pit.Present();
    for (const QSize size : {QSize(149, 120), QSize(120, 150), QSize(150, 120), QSize(150, 119)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        rig.Pit.Layout(QRect(QPoint(0, 0), size));
        rig.Pit.Render();
        EXPECT_EQ(rig.Pit.Picture.constBits(), shown);
        rig.Pit.Present();
        EXPECT_EQ(rig.Pit.Screen.constBits(), shown);
        std::swap(shown, other);
    }
}

// A picture handed out outlives the view that drew it.
TEST(PictureMemory, OutlivesTheView) {
    auto rig = std::make_unique<TPitRig<>>(5, 4, 9, 120, 100, true);
    FillPit(rig->Grid);
    rig->Pit.Render();
    const QImage picture = rig->Pit.Picture;
    const QImage before = picture.copy();
    rig.reset();
    EXPECT_EQ(picture, before);
}

// Memory made ready beforehand goes to the first picture that fits in it, also while it is
// still being made, and stays with it; a picture one pixel too large gets memory of its own.
// Every pixel is written, so that the sanitizers check the memory's bounds.
TEST(PictureMemory, MadeReadyServesTheFirstPictureThatFits) {
    for (const QSize size :
         {QSize(300, 200), QSize(200, 300), QSize(299, 200), QSize(301, 200), QSize(300, 201)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        TPictureMemory made;
        made.Prepare(300 * 200 * 4);
        TPictureMemory memory = std::move(made);
        QImage picture;
        memory.Shape(picture, size);
        ASSERT_EQ(picture.size(), size);
        picture.fill(qRgb(0, 0, 255));
        EXPECT_EQ(picture.pixel(size.width() - 1, size.height() - 1), qRgb(0, 0, 255));
        const uchar* pixels = picture.constBits();
        memory.Shape(picture, QSize(120, 90));
        EXPECT_EQ(picture.constBits(), pixels) << "the memory stays with the picture";
    }
    TPictureMemory unused;
    unused.Prepare(1 << 20); // made ready, never taken: freed with the memory
}

} // namespace
