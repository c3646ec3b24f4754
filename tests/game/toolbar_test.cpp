// SPDX-License-Identifier: GPL-3.0-or-later
// Toolbar mode: the pit view alone in a detached stay-on-top window titled with the score; the
// keys, the score and new games work there; its close box and a double click switch back.
#include "ShownFormFixture.h"
#include "support/RowName.h"

#include "windows/ToolbarWindow.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>

namespace {

// Switches the pit view between the main window and a detached one and checks what goes with it:
// keys, title, menu, the game over sign, the geometry and the running game. The pit view is one
// widget that gets a new parent, so tests reach it through the same pointer in both modes, while
// ToolbarWin() is null whenever the main window shows the pit. Events are processed after a switch
// before its result is read. The later fixture runs its pause and hold tests once in each window.
class ToolbarTest : public ShownFormTest {
protected:
    // The assertion ends only this helper, not the calling test; a caller that can't go on without
    // the window has to check HasFatalFailure() afterwards.
    void SwitchOn() {
        M().Toolbar->trigger();
        QCoreApplication::processEvents();
        ASSERT_NE(ToolbarWin(), nullptr);
    }

    // The game ends: the next piece finds the 5x5 pit's top layer full; no name entry.
    void EndTheGame() {
        C().Settings.Wertung = false;
        C().StopTimer();
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) Pit().Occupy(x, y, 1);
        C().NextPiece();
        ASSERT_TRUE(C().GameOver());
    }

    // Whether the window the player sees shows the sign: it stands over the middle of the pit
    // view, and its orange letters are in the window's picture there.
    static bool ShowsTheSign(QWidget* window, QWidget* pitView, QWidget* sign) {
        // The sign has to belong to the window being looked at, since isVisible() alone would not
        // tell which of the two windows holds it.
        if (!sign->isVisible() || sign->window() != window) return false;
        const QRect place(sign->mapTo(window, QPoint(0, 0)), sign->size());
        const QRect pit(pitView->mapTo(window, QPoint(0, 0)), pitView->size());
        // Centres of integer rectangles are rounded, so a distance of up to 2 pixels still counts
        // as centred.
        if (!pit.contains(place) || (place.center() - pit.center()).manhattanLength() > 2)
            return false;
        const QImage picture = window->grab(place).toImage();
        int orange = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // A range instead of one exact colour also counts the blended edges of the
                // letters.
                if (c.red() > 150 && c.green() > 40 && c.green() < 130 && c.blue() < 60) ++orange;
            }
        return orange > place.width(); // the letters, not a stray pixel
    }
};

TEST_F(ToolbarTest, TheGameOverSignIsShownInWhicheverWindowShowsThePitAfterEverySwitch) {
    struct Row {
        const char* name;
        bool endInToolbarMode;
    };
    for (const Row row :
         {Row{"ended in the main window", false}, Row{"ended in toolbar mode", true}}) {
        SCOPED_TRACE(row.name);
        C().NewGame();
        if (row.endInToolbarMode) SwitchOn();
        EndTheGame();
        // Each round checks the current window and then switches, so four rounds look at both
        // windows twice, whichever one the game ended in.
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            QCoreApplication::processEvents();
            QWidget* shown = ToolbarWin() ? static_cast<QWidget*>(ToolbarWin()) : Form.get();
            EXPECT_TRUE(ShowsTheSign(shown, W().SpielFlaeche, W().Game_Over));
            if (ToolbarWin()) {
                M().Toolbar->trigger();
            } else {
                SwitchOn();
            }
        }
        // Four switches lead back to the starting window, so the row that ended in toolbar mode is
        // still detached here.
        if (ToolbarWin()) M().Toolbar->trigger();
        QCoreApplication::processEvents();
        C().NewGame();
        EXPECT_FALSE(W().Game_Over->isVisible());
    }
}

TEST_F(ToolbarTest, TheDetachedWindowHoldsThePitWithTheScoreAsItsTitle) {
    FallingCubeAt(3, 3);
    C().SetCounter(TCounter::Punkte, 321);
    // Taken before the switch, as the detached window must open at the size the pit view had in
    // the main window.
    const QSize pit = W().SpielFlaeche->size();
    SwitchOn();
    EXPECT_TRUE(M().Toolbar->isChecked());
    EXPECT_EQ(W().SpielFlaeche->parentWidget(), ToolbarWin());
    EXPECT_EQ(ToolbarWin()->size(), pit);
    EXPECT_EQ(ToolbarWin()->windowTitle(), "321");
    EXPECT_TRUE(ToolbarWin()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(ToolbarWin()->isVisible());
    EXPECT_TRUE(C().Timer1().Enabled()); // the game goes on
}

TEST_F(ToolbarTest, KeysMoveThePieceInTheDetachedWindow) {
    FallingCubeAt(3, 3);
    SwitchOn();
    // One key goes to the window and one to the pit view, so both ways in are covered: from (3,
    // 3), Left gives X = 2 and Up gives Y = 4.
    QTest::keyClick(ToolbarWin(), Qt::Key_Left);
    QTest::keyClick(W().SpielFlaeche, Qt::Key_Up);
    EXPECT_EQ(C().Stein().X, 2);
    EXPECT_EQ(C().Stein().Y, 4);
    // No menu there: the window carries the items of F2 and F6 itself, and each acts once.
    QSignalSpy newGame(M().Neu, &QAction::triggered);
    QTest::keyClick(ToolbarWin(), Qt::Key_F2);
    EXPECT_EQ(C().Stein().Y, 1);
    EXPECT_EQ(newGame.count(), 1);
    QTest::keyClick(ToolbarWin(), Qt::Key_F6);
    EXPECT_EQ(AboutShown, 1);
}

TEST_F(ToolbarTest, EndingTheGameShowsTheAboutWindowWithTheDetachedWindowGone) {
    // The detached window stays on top of every other: were it still shown, it would cover
    // the About window that the end shows (a signal or Alt+X in toolbar mode end this way).
    C().NewGame();
    SwitchOn();
    // Starts as true so that the test also fails if the About callback never runs.
    bool detachedShownWithAbout = true;
    ShowAbout = [this, &detachedShownWithAbout] {
        // This callback replaces the fixture's own, so it has to keep the count itself.
        ++AboutShown;
        detachedShownWithAbout = ToolbarWin() && ToolbarWin()->isVisible();
    };
    Form->close();
    EXPECT_EQ(AboutShown, 1);
    EXPECT_FALSE(detachedShownWithAbout);
}

TEST_F(ToolbarTest, TheTitleFollowsEveryScoreChangeAndANewGameResetsIt) {
    C().NewGame();
    SwitchOn();
    Pit().Clear();
    PlaceShape(0);
    ASSERT_GT(TicksUntilLanding(), 0);
    EXPECT_EQ(ToolbarWin()->windowTitle(), QString::number(C().Punkte()));
    // Rules out a landing worth nothing, with which a title that is never updated would pass the
    // line above.
    EXPECT_NE(ToolbarWin()->windowTitle(), "0");
    C().NewGame();
    EXPECT_EQ(ToolbarWin()->windowTitle(), "0");
}

TEST_F(ToolbarTest, TheCloseBoxRestoresTheMainWindowWithThePitInPlaceAndTheGameRunning) {
    FallingCubeAt(3, 3);
    SwitchOn();
    // QPointer becomes null when the window is deleted, which lets the end of the test check that
    // it doesn't leak.
    QPointer<TToolbarWin> detached = ToolbarWin();
    QCloseEvent close;
    QCoreApplication::sendEvent(detached, &close);
    // The event is refused: the window goes away through the switch back, not through Qt's own
    // closing.
    EXPECT_FALSE(close.isAccepted());
    QCoreApplication::processEvents();
    EXPECT_FALSE(M().Toolbar->isChecked());
    EXPECT_EQ(ToolbarWin(), nullptr);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(W().SpielFlaeche->parentWidget(), W().Client);
    EXPECT_EQ(W().SpielFlaeche->geometry().left(), W().ScrollBox1->width() + 1);
    // QRect::right() is the last column inside the rectangle, so right() + 1 means the right
    // column follows the pit view without a gap.
    EXPECT_EQ(W().ScrollBox2->geometry().left(), W().SpielFlaeche->geometry().right() + 1);
    EXPECT_TRUE(C().Timer1().Enabled());
    // processEvents() called outside an event loop leaves deferred deletions waiting, so they are
    // sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(detached.isNull());
}

TEST_F(ToolbarTest, DoubleClicksSwitchBackAndThenToANewDetachedWindow) {
    C().NewGame();
    SwitchOn();
    QPointer<TToolbarWin> first = ToolbarWin();
    QTest::mouseDClick(W().SpielFlaeche, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(ToolbarWin(), nullptr);
    EXPECT_TRUE(Form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    QTest::mouseDClick(W().SpielFlaeche, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_NE(ToolbarWin(), nullptr);
    EXPECT_TRUE(ToolbarWin()->isVisible());
    EXPECT_TRUE(M().Toolbar->isChecked());
}

TEST_F(ToolbarTest, SwitchingBackPutsTheMainWindowWhereItWasWithItsSize) {
    C().NewGame();
    Form->setGeometry(137, 91, 905, 677);
    QCoreApplication::processEvents();
    const QRect before = Form->geometry();
    for (int round = 1; round <= 2; ++round) {
        // The second round starts from a window that has already been restored once, so a shift
        // brought in by restoring would show as well.
        SCOPED_TRACE(round);
        SwitchOn();
        M().Toolbar->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Form->isVisible());
        EXPECT_EQ(Form->geometry(), before);
    }
}

TEST_F(ToolbarTest, ResizingTheDetachedWindowChangesOnlyThePitViewsHeight) {
    C().NewGame();
    SwitchOn();
    const QSize pit = W().SpielFlaeche->size();
    // QImage shares its data until one side is written to, so this copy keeps the old pixels even
    // if the picture is redrawn.
    const QImage picture = W().PitPicture->Picture;
    ToolbarWin()->resize(pit.width() + 50, pit.height() + 80);
    QCoreApplication::processEvents();
    // The extra 50 in width are ignored, while the extra 80 in height reach the pit view.
    EXPECT_EQ(W().SpielFlaeche->size(), QSize(pit.width(), pit.height() + 80));
    EXPECT_EQ(W().PitPicture->Picture, picture);
}

TEST_F(ToolbarTest, ThePitsPopupMenuIsThereInTheDetachedWindow) {
    SwitchOn();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10),
                                 W().SpielFlaeche->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(W().SpielFlaeche, &rightClick);
    // The event has already returned, so the menu must open without waiting for a choice;
    // otherwise the test would hang in the line above.
    EXPECT_TRUE(M().PopupMenu1->isVisible());
    M().PopupMenu1->close();
}

// ---- the pause and the hold, in the main window and in the detached one ----

struct PlaceCase {
    const char* name;
    bool toolbar; // played in the detached window
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class PauseAndHold : public ToolbarTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        // A fatal failure in the base SetUp returns only from that call, so it is checked before
        // going on; the same holds for SwitchOn() below.
        ASSERT_FALSE(HasFatalFailure());
        FallingCubeAt(3, 3);
        if (GetParam().toolbar) {
            SwitchOn();
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_EQ(F().ShownWindow(), Shown());
        // Pausing and resuming depend on which window is active, so each test starts with the
        // pit's window active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Shown()));
    }
    // Valid only while the mode matches the parameter: in the toolbar case it is null before
    // SwitchOn().
    QWidget* Shown() {
        return GetParam().toolbar ? static_cast<QWidget*>(ToolbarWin()) : Form.get();
    }
    void Activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QCoreApplication::processEvents();
    }
    void ExpectRunningSince(int64_t now) {
        EXPECT_FALSE(C().Paused());
        EXPECT_FALSE(M().Pause1->isChecked());
        EXPECT_TRUE(C().Timer1().Enabled());
        EXPECT_TRUE(Timer1().isActive());
        // The tick must start anew at the moment of resuming. If the old start were kept, the time
        // spent paused would count towards the piece's next fall.
        EXPECT_EQ(C().TickStart(), now);
    }
    void ExpectStopped() {
        EXPECT_FALSE(C().Timer1().Enabled());
        EXPECT_FALSE(Timer1().isActive());
    }
};

TEST_P(PauseAndHold, PShowsThePauseWindowOverThePitAndItsCloseResumes) {
    QTest::keyClick(Shown(), 'p');
    ASSERT_TRUE(C().Paused());
    ASSERT_TRUE(PauseForm()->isVisible());
    ExpectStopped();
    // Centred on the pit as it lies on the screen.
    const QPoint pit = W().SpielFlaeche->mapToGlobal(W().SpielFlaeche->rect().center());
    EXPECT_LE((PauseForm()->geometry().center() - pit).manhattanLength(), 2);
    // The window that shows the pit active again while the pause window shows: still paused.
    Activate(Shown());
    EXPECT_TRUE(C().Paused());
    Clock.Advance(5000);
    PauseForm()->close(); // its "p", Alt+F4 or its close box
    QCoreApplication::processEvents();
    EXPECT_FALSE(PauseForm()->isVisible());
    ExpectRunningSince(Clock.Now);
}

TEST_P(PauseAndHold, APauseWindowClosedWhileAnotherWindowIsActiveResumesWhenThePitIsActive) {
    QTest::keyClick(Shown(), 'p');
    ASSERT_TRUE(C().Paused());
    QWidget other;
    other.resize(100, 100);
    other.show();
    Activate(&other);
    PauseForm()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(C().Paused()) << "resumed while another window is active";
    ExpectStopped();
    // The clock moves on after the pause window was closed, so the tick start tells the two
    // moments apart: it must be that of the activation, not of the closing.
    Clock.Advance(5000);
    Activate(Shown());
    ExpectRunningSince(Clock.Now);
}

TEST_P(PauseAndHold, AMinimisedGameIsHeldAndGoesOnWhenRestored) {
    Shown()->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    ExpectStopped();
    Clock.Advance(30000);
    // No pause was asked for, so restoring the window alone must set the game going again.
    Shown()->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    ExpectRunningSince(Clock.Now);
}

TEST_P(PauseAndHold, APausedGameMinimisedAndRestoredStaysPaused) {
    QTest::keyClick(Shown(), 'p');
    ASSERT_TRUE(C().Paused());
    Shown()->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    Shown()->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    // Restoring ends only the hold from minimising; the player's own pause has to outlast it.
    EXPECT_TRUE(C().Paused());
    ExpectStopped();
}

INSTANTIATE_TEST_SUITE_P(Windows, PauseAndHold,
                         ::testing::Values(PlaceCase{"MainWindow", false},
                                           PlaceCase{"ToolbarWindow", true}),
                         RowName);

} // namespace
