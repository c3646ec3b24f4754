// SPDX-License-Identifier: GPL-3.0-or-later
// The keys reach the game whatever the menu bar did before: after a menu opened and closed by
// keyboard or mouse, or a tapped Alt, the turn keys turn the piece and open no menu. And the
// F4 that pauses the game is not undone by its own release.
#include "ShownFormFixture.h"

#include "windows/PauseForm.h"

#include <QApplication>
#include <QMenu>

namespace {

class MenuKeysTest : public ShownFormTest {
protected:
    // A straight bar of three cubes in the middle of the pit: every turn moves its cubes.
    void FallingBar() {
        C().NewGame();
        Pit().Clear();
        Piece().Init(&Pit(), 1, 3, 3, 0); // three in a row
        ASSERT_TRUE(Piece().TryMove(0, 0, 3));
    }

    // Types the keys as a player does: into whatever widget has the focus.
    void Type(char key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Form.get();
        QTest::keyClick(target, key);
        QCoreApplication::processEvents();
    }

    // The piece's shape changes with every turn that happens.
    void ExpectTurnKeysTurnAndOpenNoMenu() {
        for (char key : {'e', 'w', 's'}) {
            SCOPED_TRACE(key);
            const TPieceShape before = C().Stein().Shape;
            Type(key);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
            bool moved = false;
            for (int i = 0; i <= before.CubeHigh; ++i)
                moved = moved || !(before.Cubes[i] == C().Stein().Shape.Cubes[i]);
            EXPECT_TRUE(moved) << "the piece did not turn";
        }
        EXPECT_TRUE(Form->isVisible());
        EXPECT_EQ(C().Settings.BlockSet, 2);
    }

    void CloseOpenMenus() {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(MenuKeysTest, AfterALevelChosenWithAltLTheTurnKeysTurnThePiece) {
    QTest::keyClick(Form.get(), Qt::Key_L, Qt::AltModifier);
    QCoreApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "Alt+L opens the level menu";
    QTest::keyClick(popup, Qt::Key_0);
    QCoreApplication::processEvents();
    ASSERT_EQ(C().Settings.StartLevel, 0);
    CloseOpenMenus();
    FallingBar();
    ExpectTurnKeysTurnAndOpenNoMenu();
}

TEST_F(MenuKeysTest, AfterAMenuOpenedByMouseAndLeftWithEscapeTheTurnKeysTurnThePiece) {
    FallingBar();
    QMenuBar* bar = F().menuBar();
    const QRect spiel = bar->actionGeometry(bar->actions().first());
    QTest::mouseClick(bar, Qt::LeftButton, {}, spiel.center());
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    CloseOpenMenus();
    ExpectTurnKeysTurnAndOpenNoMenu();
}

TEST_F(MenuKeysTest, AfterATappedAltTheTurnKeysTurnThePiece) {
    FallingBar();
    F().menuBar()->setFocus(Qt::MenuBarFocusReason); // where a tapped Alt leaves the focus
    ExpectTurnKeysTurnAndOpenNoMenu();
    EXPECT_NE(QApplication::focusWidget(), F().menuBar());
}

TEST_F(MenuKeysTest, AnOpenMenuKeepsItsKeys) {
    FallingBar();
    QTest::keyClick(Form.get(), Qt::Key_E, Qt::AltModifier); // "S&et"
    QCoreApplication::processEvents();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_M); // "&Mittel"
    QCoreApplication::processEvents();
    EXPECT_EQ(C().Settings.BlockSet, 1);
    CloseOpenMenus();
}

// ---- F4 ----

TEST_F(ShownFormTest, AReleasedF4KeepsTheGamePausedAndASecondF4InThePauseWindowClosesIt) {
    C().NewGame();
    QTest::keyPress(Form.get(), Qt::Key_F4);
    QCoreApplication::processEvents();
    ASSERT_TRUE(C().Paused());
    ASSERT_TRUE(PauseForm()->isVisible());
    // The release of the press that paused arrives where the focus now is.
    QTest::keyRelease(PauseForm(), Qt::Key_F4);
    QTest::keyRelease(Form.get(), Qt::Key_F4);
    EXPECT_TRUE(PauseForm()->isVisible());
    EXPECT_TRUE(C().Paused());

    QTest::keyPress(PauseForm(), Qt::Key_F4);
    QTest::keyRelease(PauseForm(), Qt::Key_F4);
    EXPECT_FALSE(PauseForm()->isVisible());
    // The main window active again: the game goes on.
    F().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(C().Paused());
    EXPECT_TRUE(C().Timer1().Enabled());
}

} // namespace
