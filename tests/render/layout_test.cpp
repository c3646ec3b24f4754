// SPDX-License-Identifier: GPL-3.0-or-later
// Sizing the pit view: the pit's proportions in a square, and taking the place it is given.
#include "RenderTestSupport.h"
#include "render/SpielFlaeche.h"
#include "support/RowName.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Follows the way from a pit's proportions to its picture: FitSize works out a size from the grid,
// the view takes a rectangle and hands its size to the projection, and the renderer draws at the
// size the view reports. The first two steps run over tables of cases, the last test joins all
// three. View and renderer share one projection through a pointer, set before the view is laid
// out.
struct TFitCase {
    std::string Name;
    int32_t Breite, Hoehe;
    int32_t Side;
    QSize Size;
    friend void PrintTo(const TFitCase& c, std::ostream* os) { *os << c.Name; }
};

class FitSize : public ::testing::TestWithParam<TFitCase> {};

TEST_P(FitSize, GivesThePitsProportionsAlongTheLongerEdge) {
    const TFitCase& c = GetParam();
    TPitGrid grid;
    // Breite and Hoehe are enough for FitSize: the grid is not initialised, and the renderer has
    // neither settings nor a projection.
    grid.Breite = c.Breite;
    grid.Hoehe = c.Hoehe;
    TPitRenderer pit(grid);
    EXPECT_EQ(pit.FitSize(c.Side), c.Size);
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, FitSize,
    ::testing::Values(TFitCase{"SquarePit", 5, 5, 600, QSize(600, 600)},
                      // round(600 * 3 / 7) = round(257.14) = 257
                      TFitCase{"TallPit", 3, 7, 600, QSize(257, 600)},
                      TFitCase{"WidePit", 7, 3, 600, QSize(600, 257)},
                      // 601 * 3 / 6 = 300.5 rounds to the even 300; 603 * 3 / 6 = 301.5 to 302
                      TFitCase{"HalfRoundsDownToEven", 6, 3, 601, QSize(601, 300)},
                      TFitCase{"HalfRoundsUpToEven", 3, 6, 603, QSize(302, 603)},
                      TFitCase{"SmallSquarePit", 4, 4, 350, QSize(350, 350)}),
    RowName);

struct TPlaceCase {
    std::string Name;
    QRect View;
    friend void PrintTo(const TPlaceCase& c, std::ostream* os) { *os << c.Name; }
};

class Layout : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(Layout, TakesItsPlaceAndTellsTheProjectionItsSize) {
    const TPlaceCase& c = GetParam();
    QWidget client;
    client.resize(1200, 700);
    TPitGrid grid;
    TProjektion projektion(&grid);
    // Declared after its parent, so it is destroyed first. In the opposite order the parent would
    // try to delete a child that lives on the stack.
    TSpielFlaeche pit(&client);
    pit.Projektion = &projektion;
    pit.Layout(c.View);
    EXPECT_EQ(pit.geometry(), c.View);
    EXPECT_EQ(projektion.ScreenWidth, c.View.width());
    EXPECT_EQ(projektion.ScreenHeight, c.View.height());
    EXPECT_EQ(client.size(), QSize(1200, 700)) << "the parent is not resized";
}

// The centred places share out what 257 leaves of 600: 343 / 2 gives 171, so the view starts at 41
// + 171 = 212 across or at 171 down.
INSTANTIATE_TEST_SUITE_P(Places, Layout,
                         ::testing::Values(TPlaceCase{"BesideAColumn", QRect(41, 0, 600, 600)},
                                           TPlaceCase{"CentredAcross", QRect(212, 0, 257, 600)},
                                           TPlaceCase{"CentredDown", QRect(41, 171, 600, 257)},
                                           TPlaceCase{"AtTheCorner", QRect(0, 0, 350, 350)}),
                         RowName);

TEST(Render, DrawsTheGridItIsGivenAtTheSizeItIsLaidOut) {
    QWidget window;
    window.resize(500, 420);
    TRandom random(99);
    TPitGrid grid;
    TProjektion projektion(&grid);
    grid.InitGrid(3, 7, 10, 2, 0, random);
    TPitRenderer renderer(grid);
    renderer.Projektion = &projektion;
    TSpielFlaeche pit(&window);
    pit.Projektion = &projektion;
    // FitSize reads the grid's proportions, so InitGrid has to come first; the render after it
    // takes its size from the view laid out here.
    pit.Layout(QRect(QPoint(0, 0), renderer.FitSize(420)));
    renderer.Render(pit.DeviceSize(), pit.devicePixelRatioF());
    const QImage& picture = renderer.Picture;
    EXPECT_EQ(pit.size(), QSize(180, 420)); // round(420 * 3 / 7) = 180
    EXPECT_EQ(picture.size(), QSize(180, 420));
    EXPECT_EQ(grid.Tiefe, 10);
    EXPECT_GT(grid.LayerCount[10] + grid.LayerCount[9], 0) << "the random scenario filled layers";
    // Layers count downwards, 10 being the floor. The scenario was asked for two layers, 9 and 10,
    // so the one above them must be empty.
    EXPECT_EQ(grid.LayerCount[8], 0);
    // The floor's cubes show in the picture: some pixel away from black and the red lines.
    int coloured = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t p = PixelAt(picture, x, y);
            if (p != ColourBlack && p != ColourRed) ++coloured;
        }
    EXPECT_GT(coloured, 0);
}

} // namespace
