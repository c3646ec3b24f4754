// Sizing the pit view inside the main window and inside the detached window.
#include "RenderTestSupport.h"
#include "support/RowName.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TLayoutCase {
    std::string Name;
    int32_t Breite, Hoehe;
    int32_t ClientHeight;
    QRect View;
    friend void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.Name; }
};

class LayoutInMainWindow : public ::testing::TestWithParam<TLayoutCase> {};

// The left column is 40 wide, so the view starts at a = 41.
TEST_P(LayoutInMainWindow, FillsAClientHighSquareBesideTheLeftColumnAndCentresThePit) {
    const TLayoutCase& c = GetParam();
    QWidget client;
    client.resize(1200, c.ClientHeight);
    QWidget left(&client);
    left.setGeometry(0, 0, 40, c.ClientHeight);
    TGameSettings settings;
    settings.Breite = c.Breite;
    settings.Hoehe = c.Hoehe;
    TProjektion projektion(&settings);
    TSpielFlaeche pit(&client);
    pit.MainClient = &client;
    pit.LeftColumn = &left;
    pit.Projektion = &projektion;
    pit.Breite = c.Breite;
    pit.Hoehe = c.Hoehe;
    pit.Layout();
    EXPECT_EQ(pit.geometry(), c.View);
    EXPECT_EQ(projektion.ScreenWidth, c.View.width());
    EXPECT_EQ(projektion.ScreenHeight, c.View.height());
    EXPECT_EQ(client.size(), QSize(1200, c.ClientHeight)) << "the main window is not resized";
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, LayoutInMainWindow,
    ::testing::Values(TLayoutCase{"SquarePit", 5, 5, 600, QRect(41, 0, 600, 600)},
                      // round(600 * 3 / 7) = round(257.14) = 257; left 41 + (600 - 257) div 2 = 212
                      TLayoutCase{"TallPitCentredAcross", 3, 7, 600, QRect(212, 0, 257, 600)},
                      TLayoutCase{"WidePitCentredDown", 7, 3, 600, QRect(41, 171, 600, 257)},
                      // 601 * 3 / 6 = 300.5 rounds to the even 300; 603 * 3 / 6 = 301.5 to 302
                      TLayoutCase{"HalfRoundsDownToEven", 6, 3, 601, QRect(41, 150, 601, 300)},
                      TLayoutCase{"HalfRoundsUpToEven", 3, 6, 603, QRect(41 + 150, 0, 302, 603)}),
    RowName);

class LayoutInDetachedWindow : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(LayoutInDetachedWindow, PutsTheViewAtTheCornerAndWrapsTheWindowAroundIt) {
    const TLayoutCase& c = GetParam();
    QWidget window;
    window.resize(900, c.ClientHeight);
    QWidget otherClient; // the main window's client, which is not this view's parent
    TGameSettings settings;
    settings.Breite = c.Breite;
    settings.Hoehe = c.Hoehe;
    TProjektion projektion(&settings);
    TSpielFlaeche pit(&window);
    pit.MainClient = &otherClient;
    pit.Projektion = &projektion;
    pit.Breite = c.Breite;
    pit.Hoehe = c.Hoehe;
    pit.Layout();
    EXPECT_EQ(pit.geometry(), c.View);
    EXPECT_EQ(window.size(), c.View.size());
    EXPECT_EQ(projektion.ScreenWidth, c.View.width());
    EXPECT_EQ(projektion.ScreenHeight, c.View.height());
}

INSTANTIATE_TEST_SUITE_P(Proportions, LayoutInDetachedWindow,
                         ::testing::Values(TLayoutCase{"TallPit", 3, 7, 600, QRect(0, 0, 257, 600)},
                                           TLayoutCase{"WidePit", 7, 3, 600, QRect(0, 0, 600, 257)},
                                           TLayoutCase{"SquarePit", 4, 4, 350,
                                                       QRect(0, 0, 350, 350)}),
                         RowName);

TEST(Init, LaysOutFillsAndRendersThePitAtTheNewSize) {
    QWidget window;
    window.resize(500, 420);
    TGameSettings settings;
    settings.Breite = 3;
    settings.Hoehe = 7;
    settings.Tiefe = 10;
    settings.Szenario = 0;
    TProjektion projektion(&settings);
    TRandom random(99);
    TSpielFlaeche pit(&window);
    pit.Projektion = &projektion;
    pit.Settings = &settings;
    pit.Random = &random;
    pit.Init(3, 7, 10, 2);
    EXPECT_EQ(pit.size(), QSize(180, 420)); // round(420 * 3 / 7) = 180
    EXPECT_EQ(pit.Picture.size(), QSize(180, 420));
    EXPECT_EQ(pit.Tiefe, 10);
    EXPECT_GT(pit.LayerCount[10] + pit.LayerCount[9], 0) << "the random scenario filled layers";
    EXPECT_EQ(pit.LayerCount[8], 0);
}

} // namespace
