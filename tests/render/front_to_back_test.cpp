// Painting front to back over a cover mask must give exactly the picture of painting back to
// front: checked on random drawing sequences and on random pits.
#include "RenderTestSupport.h"
#include "render/Canvas.h"
#include "render/CoverMask.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the cover mask by itself, then compares pictures made in both orders. For the canvas, one
// list of drawing steps is replayed forwards without a mask and backwards with one. For the pit,
// one renderer draws the same grid twice, with FrontToBack switched in between. The random
// generators have fixed seeds, so a failing round comes back when the same build runs again.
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

using TOperation = std::function<void(TCanvas&)>;

// A random drawing step with its own colours, on a picture of about w x h.
TOperation RandomOperation(std::mt19937& random, int w, int h) {
    // A quarter of the size is allowed beyond either edge, so clipping is tested along with the
    // order: a limit of 40 gives -10..50.
    const auto coord = [&](int limit) {
        return std::uniform_int_distribution<int>(-limit / 4, limit + limit / 4)(random);
    };
    const uint32_t pen = random() & 0xFFFFFF, brush = random() & 0xFFFFFF;
    const bool clear = random() % 4 == 0;
    // Captured by value, since the returned step runs long after this function has ended. A step
    // that uses pen or brush sets them itself, so it does not depend on the step before it;
    // otherwise replaying the list backwards would change its colours.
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
        // Three to six corners at random places, so the outline may cross itself.
        std::vector<QPoint> points(3 + random() % 4);
        for (QPoint& p : points) p = QPoint(coord(w), coord(h));
        return [=](TCanvas& c) { colours(c), c.Polygon(points); };
    }
    case 3: {
        const int a = coord(w), b = coord(h), cc = coord(w), d = coord(h);
        return [=](TCanvas& c) { colours(c), c.MoveTo(a, b), c.LineTo(cc, d); };
    }
    default: {
        // The single pen pixel in the corner makes a shifted copy differ from the right one, which
        // a plain picture could hide.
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
        // The last step lies on top in the plain order, so here it has to come first and claim its
        // pixels; the earlier steps then get just what is still free.
        for (auto op = operations.rbegin(); op != operations.rend(); ++op) (*op)(masked);
        // What nothing painted stays as it was in both.
        ASSERT_EQ(frontToBack, backToFront);
    }
}

struct TRandomPitCase {
    std::string Name;
    int32_t Breite, Hoehe, Tiefe, Width, Height;
    bool Gradient;
    int Percent; // chance of a cell being set
    friend void PrintTo(const TRandomPitCase& c, std::ostream* os) { *os << c.Name; }
};

class FrontToBackPit : public ::testing::TestWithParam<TRandomPitCase> {};

TEST_P(FrontToBackPit, RendersTheSamePictureAsThePlainPaintersOrder) {
    const TRandomPitCase& c = GetParam();
    TPitRig<> rig(c.Breite, c.Hoehe, c.Tiefe, c.Width, c.Height, c.Gradient);
    // The two 5 x 5 x 12 cases get the same seed, 400 * 7 + 12 = 2812, and so the same full
    // layers; a cell set at 20 percent is also set at 80.
    std::mt19937 random(c.Width * 7 + c.Tiefe);
    for (int32_t z = 1; z <= c.Tiefe; ++z) {
        const bool fullLayer = random() % 5 == 0;
        for (int32_t x = 1; x <= c.Breite; ++x)
            for (int32_t y = 1; y <= c.Hoehe; ++y)
                if (fullLayer || static_cast<int>(random() % 100) < c.Percent)
                    rig.Grid.Occupy(x, y, z);
    }
    rig.Pit.FrontToBack = false;
    rig.Pit.Render();
    // A copy with pixels of its own, because the second render draws into the same Picture.
    const QImage reference = rig.Pit.Picture.copy();
    rig.Pit.FrontToBack = true;
    rig.Pit.Render();
    EXPECT_EQ(rig.Pit.Picture, reference);
}

// A Percent of 100 fills each cell, as random() % 100 stays below it. Names must be unique and
// usable in a test name, because RowName serves as the name generator.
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

} // namespace
