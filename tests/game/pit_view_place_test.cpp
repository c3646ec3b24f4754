// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window puts the pit view: in the main window a square of the columns' height beside
// the left column with the pit centred in it, in the detached window at its corner with the
// window wrapped around it. The view draws the game's own pit.
#include "ShownFormFixture.h"
#include "support/RowName.h"

#include "windows/ToolbarWindow.h"

namespace {

struct PlaceCase {
    const char* name;
    int breite, hoehe;
    QRect inMain;   // at a client area of 835 x 594: left column 40, columns 594 high
    QSize detached; // in a detached window 594 high
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class PitViewPlace : public ShownFormTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PitViewPlace, FillsTheSquareBesideTheLeftColumnOrWrapsTheDetachedWindow) {
    const PlaceCase& c = GetParam();
    C().Settings.Breite = c.breite;
    C().Settings.Hoehe = c.hoehe;
    C().NewGame();
    ResizeClient(835, 594);
    ASSERT_EQ(W().ScrollBox1->width(), 40);
    EXPECT_EQ(W().SpielFlaeche->geometry(), c.inMain);
    EXPECT_EQ(W().Client->height(), 594) << "the main window is not resized";

    M().Toolbar->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(ToolbarWin(), nullptr);
    ToolbarWin()->resize(ToolbarWin()->width(), 594);
    C().NewGame(); // lays the view out in the detached window
    EXPECT_EQ(W().SpielFlaeche->geometry(), QRect(QPoint(0, 0), c.detached));
    EXPECT_EQ(ToolbarWin()->size(), c.detached);
}

// round(594 * 3 / 7) = round(254.57) = 255
INSTANTIATE_TEST_SUITE_P(Proportions, PitViewPlace,
                         ::testing::Values(PlaceCase{"SquarePit", 5, 5, QRect(41, 0, 594, 594),
                                                     QSize(594, 594)},
                                           PlaceCase{"TallPitCentredAcross", 3, 7,
                                                     QRect(41 + 169, 0, 255, 594), QSize(255, 594)},
                                           PlaceCase{"WidePitCentredDown", 7, 3,
                                                     QRect(41, 169, 594, 255), QSize(594, 255)}),
                         RowName);

TEST_F(ShownFormTest, TheViewDrawsTheGamesPit) {
    C().NewGame();
    Pit().Clear();
    const QImage empty = W().PitPicture->Picture.copy();
    Pit().Occupy(3, 3, 12);
    C().Host.RenderPit();
    EXPECT_NE(W().PitPicture->Picture, empty);
    Pit().Clear();
    C().Host.RenderPit();
    EXPECT_EQ(W().PitPicture->Picture, empty);
}

} // namespace
