// SPDX-License-Identifier: GPL-3.0-or-later
// Painting front to back over a cover mask must give exactly the picture of painting back to
// front: checked on random drawing sequences, and the pit picture against the picture of its
// cubes painted one by one in the painter's order on random and nearly full pits.
#include "RenderTestSupport.h"
#include "render/Canvas.h"
#include "render/CoverMask.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(CoverMask, ClaimsFreeRunsAcrossWordsOnlyOnce) {
    TCoverMask mask;
    mask.Reset(200, 2);
    EXPECT_TRUE(mask.Claim(70, 1));
    EXPECT_FALSE(mask.Claim(70, 1));
    mask.Claim(130, 1);
    std::vector<std::pair<int64_t, int64_t>> runs;
    mask.ClaimSpan(1, 10, 190, [&](int64_t a, int64_t b) { runs.push_back({a, b}); });
    const std::vector<std::pair<int64_t, int64_t>> expected = {{10, 70}, {71, 130}, {131, 190}};
    EXPECT_EQ(runs, expected);
    runs.clear();
    mask.ClaimSpan(1, 0, 200, [&](int64_t a, int64_t b) { runs.push_back({a, b}); });
    const std::vector<std::pair<int64_t, int64_t>> rest = {{0, 10}, {190, 200}};
    EXPECT_EQ(runs, rest);
    EXPECT_TRUE(mask.Covered(0, 1, 199, 1));
    EXPECT_FALSE(mask.Covered(0, 0, 199, 1));
    EXPECT_TRUE(mask.Covered(5, 1, 5, 1));
}

// Covered and FreeCount against the mask's own pixels, on random spans and boxes: boxes within
// one word, across several, at the picture's edges and reaching past them.
TEST(CoverMask, CoveredBoxesAndTheFreeCountAgreeWithThePixels) {
    const int32_t w = 150, h = 9; // three words a row, the last one partly used
    std::mt19937 random(11);
    const auto between = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TCoverMask mask;
        mask.Reset(w, h);
        // Each row random spans, all covered, or all but one pixel.
        const auto claim = [&mask](int32_t y, int32_t a, int32_t b) {
            mask.ClaimSpan(y, std::min(a, b), std::max(a, b), [](int64_t, int64_t) {});
        };
        for (int32_t y = 0; y < h; ++y) {
            const int32_t gap = between(0, w - 1);
            switch (between(0, 2)) {
            case 0:
                for (int spans = between(0, 4); spans > 0; --spans)
                    claim(y, between(0, w), between(0, w));
                break;
            case 1: claim(y, 0, w); break;
            default:
                claim(y, 0, gap);
                claim(y, gap + 1, w);
                break;
            }
        }
        const auto covered = [&mask](int64_t x, int64_t y) {
            TCoverMask probe = mask;
            return !probe.Claim(x, y);
        };
        int64_t free = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) free += covered(x, y) ? 0 : 1;
        EXPECT_EQ(mask.FreeCount(), free);
        for (int box = 0; box < 60; ++box) {
            const int32_t x0 = between(-3, w + 2), x1 = between(x0, w + 70);
            const int32_t y0 = between(-2, h), y1 = y0 + between(0, 2);
            bool all = true;
            for (int32_t y = std::max(y0, 0); y <= std::min(y1, h - 1); ++y)
                for (int32_t x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x)
                    all = all && covered(x, y);
            ASSERT_EQ(mask.Covered(x0, y0, x1, y1), all)
                << "box " << x0 << "," << y0 << " to " << x1 << "," << y1;
        }
    }
}

using TOperation = std::function<void(TCanvas&)>;

// A random drawing step with its own colours, on a picture of about w x h.
TOperation RandomOperation(std::mt19937& random, int w, int h) {
    const auto coord = [&](int limit) {
        return std::uniform_int_distribution<int>(-limit / 4, limit + limit / 4)(random);
    };
    const uint32_t pen = random() & 0xFFFFFF, brush = random() & 0xFFFFFF;
    const bool clear = random() % 4 == 0;
    const auto colours = [=](TCanvas& c) {
        c.SetPenColor(pen);
        if (clear)
            c.SetBrushClear();
        else
            c.SetBrushColor(brush);
    };
    switch (random() % 5) {
    case 0: {
        const int a = coord(w), b = coord(h), cc = coord(w), d = coord(h);
        return [=](TCanvas& c) { colours(c), c.Rectangle(a, b, cc, d); };
    }
    case 1: {
        const int a = coord(w), b = coord(h), cc = coord(w), d = coord(h);
        return [=](TCanvas& c) { colours(c), c.FillRect(a, b, cc, d); };
    }
    case 2: {
        std::vector<QPoint> points(3 + random() % 4);
        for (QPoint& p : points) p = QPoint(coord(w), coord(h));
        return [=](TCanvas& c) { colours(c), c.Polygon(points); };
    }
    case 3: {
        const int a = coord(w), b = coord(h), cc = coord(w), d = coord(h);
        return [=](TCanvas& c) { colours(c), c.MoveTo(a, b), c.LineTo(cc, d); };
    }
    default: {
        QImage picture(1 + random() % w, 1 + random() % h, QImage::Format_RGB32);
        picture.fill(ToQRgb(brush));
        picture.setPixel(0, 0, ToQRgb(pen));
        const int a = coord(w), b = coord(h);
        return [=](TCanvas& c) { c.Draw(a, b, picture); };
    }
    }
}

TEST(FrontToBack, OnTheCanvasGivesThePictureOfTheOppositeOrder) {
    std::mt19937 random(2024);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int w = 5 + static_cast<int>(random() % 90), h = 5 + static_cast<int>(random() % 90);
        std::vector<TOperation> operations;
        for (int i = 0, n = 1 + static_cast<int>(random() % 12); i < n; ++i)
            operations.push_back(RandomOperation(random, w, h));

        QImage backToFront(w, h, QImage::Format_RGB32);
        backToFront.fill(0);
        TCanvas plain(backToFront);
        for (const TOperation& op : operations) op(plain);

        QImage frontToBack(w, h, QImage::Format_RGB32);
        frontToBack.fill(0);
        TCoverMask mask;
        mask.Reset(w, h);
        TCanvas masked(frontToBack);
        masked.SetMask(&mask);
        for (auto op = operations.rbegin(); op != operations.rend(); ++op) (*op)(masked);
        // What nothing painted stays as it was in both.
        ASSERT_EQ(frontToBack, backToFront);
    }
}

// The picture of the plain painter's order, worked out cube by cube: the empty pit (ground and
// lines), then each settled cube of grid drawn over it, layers from the floor up and in each
// layer from the corners towards the axis.
QImage PaintedCubeByCube(const TPitGrid& grid, int32_t w, int32_t h, bool gradient) {
    TPitRig<> painted(grid.Breite, grid.Hoehe, grid.Tiefe, w, h, gradient);
    const int32_t b = grid.Breite / 2, hh = grid.Hoehe / 2;
    const auto cube = [&](int32_t x, int32_t y, int32_t z) {
        if (grid.Cells(x, y, z)) painted.Pit.DrawCube(x, y, z);
    };
    for (int32_t z = grid.Tiefe; z >= 1; --z) {
        for (int32_t y = 1; y <= hh; ++y)
            for (int32_t x = 1; x <= b; ++x) cube(x, y, z);
        for (int32_t x = grid.Breite; x >= b + 1; --x)
            for (int32_t y = 1; y <= hh + 1; ++y) cube(x, y, z);
        for (int32_t y = grid.Hoehe; y >= hh + 1; --y)
            for (int32_t x = 1; x <= b + 1; ++x) cube(x, y, z);
        for (int32_t x = grid.Breite; x >= b + 1; --x)
            for (int32_t y = grid.Hoehe; y >= hh + 1; --y) cube(x, y, z);
    }
    return painted.Pit.Picture;
}

struct TRandomPitCase {
    std::string Name;
    int32_t Breite, Hoehe, Tiefe, Width, Height;
    bool Gradient;
    int Percent; // chance of a cell being set
    friend void PrintTo(const TRandomPitCase& c, std::ostream* os) { *os << c.Name; }
};

class FrontToBackPit : public ::testing::TestWithParam<TRandomPitCase> {};

TEST_P(FrontToBackPit, RendersThePictureOfThePlainPaintersOrder) {
    const TRandomPitCase& c = GetParam();
    TPitRig<> rig(c.Breite, c.Hoehe, c.Tiefe, c.Width, c.Height, c.Gradient);
    std::mt19937 random(c.Width * 7 + c.Tiefe);
    for (int32_t z = 1; z <= c.Tiefe; ++z) {
        const bool fullLayer = random() % 5 == 0;
        for (int32_t x = 1; x <= c.Breite; ++x)
            for (int32_t y = 1; y <= c.Hoehe; ++y)
                if (fullLayer || static_cast<int>(random() % 100) < c.Percent)
                    rig.Grid.Occupy(x, y, z);
    }
    rig.Render();
    EXPECT_EQ(rig.Pit.Picture, PaintedCubeByCube(rig.Grid, c.Width, c.Height, c.Gradient));
}

INSTANTIATE_TEST_SUITE_P(
    RandomPits, FrontToBackPit,
    ::testing::Values(TRandomPitCase{"Square5x5x12Sparse", 5, 5, 12, 400, 400, false, 20},
                      TRandomPitCase{"Square5x5x12Dense", 5, 5, 12, 400, 400, true, 80},
                      TRandomPitCase{"Wide7x3x18", 7, 3, 18, 546, 234, true, 50},
                      TRandomPitCase{"Tall3x7x6", 3, 7, 6, 171, 400, false, 60},
                      TRandomPitCase{"Big7x7x18Full", 7, 7, 18, 700, 700, true, 100},
                      TRandomPitCase{"Small6x4x9", 6, 4, 9, 60, 40, true, 70},
                      TRandomPitCase{"Odd7x6x10", 7, 6, 10, 333, 287, false, 90}),
    RowName);

// Pits so full that the ground shows little more than the view's last row and column and
// what a hole straight down shows, with the gradient at a size it was not drawn at before.
struct TFullPitCase {
    std::string Name;
    int32_t Breite, Hoehe, Tiefe, Width, Height;
    bool Gradient;
    // Cubes left out of each layer: Missing cells in a row from cell First (counted down the
    // columns), moved on by Shift cells from layer to layer.
    int32_t Missing, First, Shift;
    friend void PrintTo(const TFullPitCase& c, std::ostream* os) { *os << c.Name; }
};

class NearlyFullPit : public ::testing::TestWithParam<TFullPitCase> {};

TEST_P(NearlyFullPit, RendersThePictureOfThePlainPaintersOrder) {
    const TFullPitCase& c = GetParam();
    const auto fill = [&c](TPitGrid& grid) {
        for (int32_t z = 1; z <= c.Tiefe; ++z)
            for (int32_t x = 1; x <= c.Breite; ++x)
                for (int32_t y = 1; y <= c.Hoehe; ++y) {
                    const int32_t cell = (x - 1) * c.Hoehe + (y - 1);
                    const int32_t first = (c.First + z * c.Shift) % (c.Breite * c.Hoehe);
                    if ((cell - first + c.Breite * c.Hoehe) % (c.Breite * c.Hoehe) >= c.Missing)
                        grid.Occupy(x, y, z);
                }
    };
    // Made without the gradient, so that it has not drawn it at this size yet.
    TPitRig<> rig(c.Breite, c.Hoehe, c.Tiefe, c.Width, c.Height);
    fill(rig.Grid);
    rig.Settings.FarbVerlauf = c.Gradient;
    rig.Render();
    EXPECT_EQ(rig.Pit.Picture, PaintedCubeByCube(rig.Grid, c.Width, c.Height, c.Gradient));
    // Once the top layer is gone the ground shows a broad band between the opening and the
    // layer below, and the next render is the plain order's again.
    rig.Grid.EmptyLayer(1);
    rig.Render();
    EXPECT_EQ(rig.Pit.Picture, PaintedCubeByCube(rig.Grid, c.Width, c.Height, c.Gradient));
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, NearlyFullPit,
    ::testing::Values(TFullPitCase{"OneShortEachLayer7x7x18", 7, 7, 18, 350, 350, true, 1, 0, 5},
                      TFullPitCase{"Full5x5x10", 5, 5, 10, 301, 301, true, 0, 0, 0},
                      TFullPitCase{"HoleDownACorner7x7x18", 7, 7, 18, 350, 350, true, 1, 0, 0},
                      TFullPitCase{"HoleDownTheFarCorner7x7x18", 7, 7, 18, 350, 350, true, 1, 48,
                                   0},
                      TFullPitCase{"HoleDownTheMiddle5x5x12", 5, 5, 12, 301, 301, true, 1, 12, 0},
                      TFullPitCase{"HoleDownAWall5x3x9", 5, 3, 9, 301, 181, true, 1, 4, 0},
                      TFullPitCase{"OddShapes5x3x9", 5, 3, 9, 301, 181, true, 1, 0, 5},
                      TFullPitCase{"TallView3x7x6", 3, 7, 6, 123, 287, true, 2, 0, 5},
                      TFullPitCase{"WideView7x2x12", 7, 2, 12, 412, 118, true, 1, 0, 5},
                      TFullPitCase{"OneShortWithoutGradient", 6, 4, 9, 240, 160, false, 1, 0, 5}),
    RowName);

} // namespace
