// Toolbar mode: the pit view alone in a detached stay-on-top window titled with the score; the
// keys, the score and new games work there; its close box and a double click switch back.
#include "ShownFormFixture.h"

#include "windows/ToolbarWindow.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>

namespace {

class ToolbarTest : public ShownFormTest {
protected:
    void SwitchOn() {
        M().Toolbar->trigger();
        QCoreApplication::processEvents();
        ASSERT_NE(F().ToolbarWin, nullptr);
    }
};

TEST_F(ToolbarTest, TheDetachedWindowHoldsThePitWithTheScoreAsItsTitle) {
    FallingCubeAt(3, 3);
    C().SetCounter(TCounter::Punkte, 321);
    const QSize pit = F().SpielFlaeche->size();
    SwitchOn();
    EXPECT_TRUE(M().Toolbar->isChecked());
    EXPECT_EQ(F().SpielFlaeche->parentWidget(), F().ToolbarWin);
    EXPECT_EQ(F().ToolbarWin->size(), pit);
    EXPECT_EQ(F().ToolbarWin->windowTitle(), "321");
    EXPECT_TRUE(F().ToolbarWin->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(F().ToolbarWin->isVisible());
    EXPECT_TRUE(C().Timer1.Enabled()); // the game goes on
}

TEST_F(ToolbarTest, KeysMoveThePieceInTheDetachedWindow) {
    FallingCubeAt(3, 3);
    SwitchOn();
    QTest::keyClick(F().ToolbarWin, Qt::Key_Left);
    QTest::keyClick(F().SpielFlaeche, Qt::Key_Up);
    EXPECT_EQ(C().Stein.X, 2);
    EXPECT_EQ(C().Stein.Y, 4);
    // No menu there: the window carries the items of F2 and F6 itself, and each acts once.
    QSignalSpy newGame(M().Neu, &QAction::triggered);
    QTest::keyClick(F().ToolbarWin, Qt::Key_F2);
    EXPECT_EQ(C().Stein.Y, 1);
    EXPECT_EQ(newGame.count(), 1);
    QTest::keyClick(F().ToolbarWin, Qt::Key_F6);
    EXPECT_EQ(AboutShown, 1);
}

TEST_F(ToolbarTest, TheTitleFollowsEveryScoreChangeAndANewGameResetsIt) {
    C().NewGame();
    SwitchOn();
    Pit().Clear();
    PlaceShape(0);
    ASSERT_GT(TicksUntilLanding(), 0);
    EXPECT_EQ(F().ToolbarWin->windowTitle(), QString::number(C().Punkte));
    EXPECT_NE(F().ToolbarWin->windowTitle(), "0");
    C().NewGame();
    EXPECT_EQ(F().ToolbarWin->windowTitle(), "0");
}

TEST_F(ToolbarTest, TheCloseBoxRestoresTheMainWindowWithThePitInPlaceAndTheGameRunning) {
    FallingCubeAt(3, 3);
    SwitchOn();
    QPointer<TToolbarWin> detached = F().ToolbarWin;
    QCloseEvent close;
    QCoreApplication::sendEvent(detached, &close);
    EXPECT_FALSE(close.isAccepted());
    QCoreApplication::processEvents();
    EXPECT_FALSE(M().Toolbar->isChecked());
    EXPECT_EQ(F().ToolbarWin, nullptr);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(F().SpielFlaeche->parentWidget(), F().Client);
    EXPECT_EQ(F().SpielFlaeche->geometry().left(), F().ScrollBox1->width() + 1);
    EXPECT_EQ(F().ScrollBox2->geometry().left(), F().SpielFlaeche->geometry().right() + 1);
    EXPECT_TRUE(C().Timer1.Enabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(detached.isNull());
}

TEST_F(ToolbarTest, DoubleClicksSwitchBackAndThenToANewDetachedWindow) {
    C().NewGame();
    SwitchOn();
    QPointer<TToolbarWin> first = F().ToolbarWin;
    QTest::mouseDClick(F().SpielFlaeche, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(F().ToolbarWin, nullptr);
    EXPECT_TRUE(Form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    QTest::mouseDClick(F().SpielFlaeche, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_NE(F().ToolbarWin, nullptr);
    EXPECT_TRUE(F().ToolbarWin->isVisible());
    EXPECT_TRUE(M().Toolbar->isChecked());
}

TEST_F(ToolbarTest, ResizingTheDetachedWindowChangesOnlyThePitViewsHeight) {
    C().NewGame();
    SwitchOn();
    const QSize pit = F().SpielFlaeche->size();
    const QImage picture = F().SpielFlaeche->Picture;
    F().ToolbarWin->resize(pit.width() + 50, pit.height() + 80);
    QCoreApplication::processEvents();
    EXPECT_EQ(F().SpielFlaeche->size(), QSize(pit.width(), pit.height() + 80));
    EXPECT_EQ(F().SpielFlaeche->Picture, picture);
}

TEST_F(ToolbarTest, ThePitsPopupMenuIsThereInTheDetachedWindow) {
    SwitchOn();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10),
                                 F().SpielFlaeche->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(F().SpielFlaeche, &rightClick);
    EXPECT_TRUE(M().PopupMenu1->isVisible());
    M().PopupMenu1->close();
}

} // namespace
