// SPDX-License-Identifier: GPL-3.0-or-later
// Every auxiliary window whole on a small screen: the fit rules, and the colour dialog, the key
// dialog, the pause window, the About and the help window on the free area of a 640 x 480 screen
// with a taskbar.
#include "windows/ColourPanel.h"
#include "windows/FarbenDialog.h"
#include "windows/HelpWindow.h"
#include "windows/Highscore.h"
#include "windows/Informationen.h"
#include "windows/PauseForm.h"
#include "windows/ScreenFit.h"
#include "windows/TastenDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 640 x 480 screen less a 28-pixel taskbar at its bottom.
const QRect SmallScreen(0, 0, 640, 452);

// The window with its frame, or the largest frame it may get where it has none yet, lies
// inside the area.
void ExpectWhollyInside(const QWidget& w, const QRect& area) {
    QRect frame = w.frameGeometry();
    if (frame.size() == w.size()) frame.setSize(w.size() + FrameAllowance);
    EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " "
                                      << frame.width() << "x" << frame.height();
}

TEST(ScreenFit, ShrinksOnlyWhatDoesNotFit) {
    struct Row {
        const char* name;
        QSize client;
        QRect available;
        double expected;
    };
    const Row rows[] = {
        {"Fits", {292, 400}, {0, 0, 640, 452}, 1.0},
        {"TooHigh", {292, 485}, {0, 0, 640, 452}, (452.0 - 40) / 485},
        {"TooWide", {755, 422}, {0, 0, 640, 452}, (640.0 - 16) / 755},
        {"NoScreen", {755, 422}, {}, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(FitScale(row.client, row.available), row.expected);
    }
}

TEST(ScreenFit, MovesAWindowByAsLittleAsItTakes) {
    EXPECT_EQ(KeepInside({100, 100, 200, 100}, SmallScreen), QPoint(100, 100));
    EXPECT_EQ(KeepInside({528, 131, 300, 500}, SmallScreen), QPoint(340, 0));
    EXPECT_EQ(KeepInside({-50, -20, 200, 100}, SmallScreen), QPoint(0, 0));
    EXPECT_EQ(KeepInside({600, 400, 800, 600}, SmallScreen), QPoint(0, 0)) << "too big: top left";
    EXPECT_EQ(KeepInside({10, 20, 800, 600}, {}), QPoint(10, 20));
}

TEST(ScreenFit, ADesignSizeIsRoundedToWholePixelsAndNeverVanishes) {
    const struct {
        const char* Name;
        int Design;
        double Scale;
        int Pixels;
    } rows[] = {
        {"the design scale", 27, 1.0, 27},       {"96 dpi", 27, 0.8, 22},
        {"half a pixel rounds up", 3, 0.5, 2},   {"just below half", 3, 0.49, 1},
        {"the smallest size is one", 1, 0.1, 1}, {"nothing is one pixel too", 0, 2.0, 1},
        {"200 dpi", 400, 200.0 / 120, 667},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(DesignPixels(row.Design, row.Scale), row.Pixels);
    }
}

TEST(ScreenFit, AWindowsScaleIsTheScreensShrunkToFitAndOneWhenNotPositive) {
    const QSize design(400, 270);
    const QRect roomy(0, 0, 4000, 3000);
    EXPECT_DOUBLE_EQ(FittedScale(1.25, design, roomy), 1.25);
    EXPECT_DOUBLE_EQ(FittedScale(0.0, design, roomy), 1.0);
    EXPECT_DOUBLE_EQ(FittedScale(-2.0, design, roomy), 1.0);
    EXPECT_DOUBLE_EQ(FittedScale(1.25, design, QRect()), 1.25);
    // 500 x 338 at 1.25 in a 416 x 378 area: the width decides, 400 of 500 pixels.
    EXPECT_DOUBLE_EQ(FittedScale(1.25, design, QRect(0, 0, 416, 378)), 1.25 * 400 / 500);
}

TEST(ScreenFit, AWindowIsCentredByHalfTheDifferenceTruncatedTowardsZero) {
    const struct {
        const char* Name;
        QRect Outer;
        QSize Own;
        QPoint At;
    } rows[] = {
        {"even difference", QRect(100, 50, 800, 600), QSize(400, 300), QPoint(300, 200)},
        {"odd difference", QRect(100, 50, 801, 601), QSize(400, 300), QPoint(300, 200)},
        {"larger than the main window", QRect(100, 50, 300, 200), QSize(403, 205), QPoint(49, 48)},
        {"off the screen's corner", QRect(-40, -30, 100, 80), QSize(60, 40), QPoint(-20, -10)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(CentredOn(row.Outer, row.Own), row.At);
    }
}

TEST(ScreenFit, TheColourDialogShrinksWithItsPanelsAndLeavesItsDesignedPlace) {
    const std::array<uint32_t, 19> colours{};
    TFarbenDialog dialog(colours, 1.0, nullptr, SmallScreen);
    ExpectWhollyInside(dialog, SmallScreen);
    EXPECT_LT(dialog.height(), 455) << "smaller than designed";
    // Drawn at the new size, not cropped: the lowest button and the floor colour inside.
    EXPECT_LE(dialog.AbbruchButton->geometry().bottom(), dialog.height());
    EXPECT_LE(dialog.T[1]->mapTo(&dialog, QPoint(0, dialog.T[1]->height())).y(), dialog.height());
    EXPECT_LT(dialog.AbbruchButton->font().pixelSize(), 17);

    TFarbenDialog roomy(colours, 1.0, nullptr, QRect(0, 0, 1920, 1040));
    EXPECT_EQ(roomy.size(), QSize(286, 455));
    EXPECT_EQ(roomy.pos(), QPoint(528, 131)) << "where it fits, at its designed place";
}

TEST(ScreenFit, TheKeyDialogFitsASmallScreen) {
    TTastenDialog dialog(TKeyMap::Builtin(), 1.0, nullptr, SmallScreen);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ExpectWhollyInside(dialog, SmallScreen);
    EXPECT_LE(dialog.OKButton->geometry().bottom(), dialog.height());
    // At twice the design scale it would be far too big: it shrinks to fit.
    TTastenDialog large(TKeyMap::Builtin(), 2.0, nullptr, SmallScreen);
    EXPECT_LE(large.height() + FrameAllowance.height(), SmallScreen.height());
}

TEST(ScreenFit, TheHighscoreTableShrinksWithItsCellsAndFontOnASmallScreen) {
    THighscore table(nullptr, SmallScreen);
    EXPECT_LE(table.width() + FrameAllowance.width(), SmallScreen.width());
    EXPECT_LT(table.font().pixelSize(), 27);
    // The date column and the last row are drawn inside the window, not cut off.
    EXPECT_LE(table.Eintrag(10, 3)->geometry().right(), table.width());
    EXPECT_LE(table.Eintrag(10, 3)->geometry().bottom(), table.height());
    // On a screen with room for it the window keeps its pixel size.
    THighscore roomy(nullptr, QRect(0, 0, 1920, 1040));
    EXPECT_EQ(roomy.size(), QSize(755, 422));
    EXPECT_EQ(roomy.font().pixelSize(), 27);
}

TEST(ScreenFit, ThePauseAboutAndHelpWindowsLieOnTheScreen) {
    const QRect area = AvailableArea(nullptr);
    ASSERT_FALSE(area.isEmpty());

    TPauseForm pause(nullptr, 1.0);
    EXPECT_LE(pause.width() + FrameAllowance.width(), std::max(area.width(), 416));

    QWidget main;
    main.setGeometry(area.right() - 100, area.bottom() - 100, 400, 300); // mostly off screen
    main.show();
    TInformationen about(&main);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    ExpectWhollyInside(about, area);

    THelpWindow help;
    help.resize(area.width() * 2, area.height() * 2);
    help.ShowContents();
    ExpectWhollyInside(help, area);
}

// A window manager places a window when it first maps it; one too tall for the screen it puts
// partly above the top, where its title bar cannot be reached. The help window is therefore
// fitted and placed before it is shown, not after.
TEST(ScreenFit, TheHelpWindowIsFittedAndPlacedBeforeItIsShown) {
    const QRect area = AvailableArea(nullptr);
    ASSERT_FALSE(area.isEmpty());
    struct TAtShow : QObject {
        QRect Client;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show) Client = static_cast<QWidget*>(watched)->geometry();
            return false;
        }
    } atShow;
    THelpWindow help;
    help.resize(area.width() * 2, area.height() * 2);
    help.move(area.topLeft() - QPoint(200, 300));
    help.installEventFilter(&atShow);
    help.ShowContents();
    const QRect& client = atShow.Client;
    ASSERT_FALSE(client.isEmpty());
    EXPECT_TRUE(area.contains(client)) << "at show " << client.x() << "," << client.y() << " "
                                       << client.width() << "x" << client.height();
    EXPECT_LE(client.width() + FrameAllowance.width(), area.width());
    EXPECT_LE(client.height() + FrameAllowance.height(), area.height());
}

} // namespace
