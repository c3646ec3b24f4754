// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepad in the main window: its buttons play the falling piece as the keys do, Start
// pauses and resumes, Back starts a new game, a pad plugged in during a game plays at once, one
// pulled out pauses a running game, and the help lists the buttons while a pad is connected.
// The window is shown offscreen and active; the pads are SDL's virtual ones.
#include "VirtualPad.h"
#include "tests/game/ShownFormFixture.h"

#include "windows/TastenDialog.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

namespace {

class GamepadWindowTest : public ShownFormTest {
protected:
    // The window is made with the gamepad, as the game makes it.
    void Prepare(TFormEnvironment& env) override {
        Gamepad = std::make_unique<TGamepad>(DefaultPadModules(QStringLiteral(KAVORN_PROGRAM_DIR)),
                                             &Clock, TPadTiming{500, 33});
        env.Gamepad = Gamepad.get();
    }
    void SetUp() override {
        ShownFormTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Gamepad->Load();
        Gamepad->WaitLoaded();
        ASSERT_EQ(Gamepad->State(), TGamepad::TState::Ready);
        Read();
    }
    void TearDown() override {
        Pads.clear();
        Form.reset(); // the window lets go of the gamepad first
        Gamepad.reset();
    }

    // The pads are read 10 ms later, as the timer reads them during a game.
    void Read() {
        Clock.Advance(10);
        Gamepad->Poll();
    }
    TVirtualPad& PlugIn() {
        Pads.push_back(std::make_unique<TVirtualPad>());
        Read();
        return *Pads.back();
    }
    void Press(TVirtualPad& pad, TPadButton button) {
        pad.Set(button, true);
        Read();
        pad.Set(button, false);
        Read();
    }
    QString HelpPage() { return HelpWindow()->findChild<QTextBrowser*>()->toPlainText(); }

    std::unique_ptr<TGamepad> Gamepad;
    std::vector<std::unique_ptr<TVirtualPad>> Pads;
};

TEST_F(GamepadWindowTest, APadPluggedInDuringAGamePlaysThePieceAtOnce) {
    FallingCubeAt(3, 3);
    TVirtualPad& pad = PlugIn();
    EXPECT_TRUE(Gamepad->Connected());
    Press(pad, TPadButton::DpadRight);
    EXPECT_EQ(C().Stein().X, 4);
    Press(pad, TPadButton::DpadLeft);
    Press(pad, TPadButton::DpadLeft);
    EXPECT_EQ(C().Stein().X, 2);
    const int32_t z = C().Stein().Z;
    Press(pad, TPadButton::A);
    EXPECT_EQ(C().Stein().Z, z + 1);
    Press(pad, TPadButton::B);
    EXPECT_EQ(C().Stein().Z, C().Settings.Tiefe) << "dropped to the floor";
    EXPECT_EQ(C().Timer1().Interval(), 385);
}

TEST_F(GamepadWindowTest, TheStickShiftsAndATurnButtonTurnsThePiece) {
    C().NewGame();
    Pit().Clear();
    PlaceShape(3);
    ASSERT_TRUE(Piece().TryMove(1, 1, 1));
    TVirtualPad& pad = PlugIn();
    const auto before = C().Stein().Shape.Cubes;
    Press(pad, TPadButton::X);
    EXPECT_NE(C().Stein().Shape.Cubes, before);
    Press(pad, TPadButton::Y);
    EXPECT_EQ(C().Stein().Shape.Cubes, before) << "Y turns back what X turned";
    const int32_t y = C().Stein().Y;
    pad.Stick(0, -32768);
    Read();
    pad.Stick(0, 0);
    Read();
    EXPECT_EQ(C().Stein().Y, y + 1) << "stick up: towards the top of the screen";
}

TEST_F(GamepadWindowTest, StartPausesAndResumesAndBackStartsANewGame) {
    TVirtualPad& pad = PlugIn();
    Press(pad, TPadButton::Start);
    EXPECT_FALSE(C().GameStarted()) << "no game to pause yet";
    Press(pad, TPadButton::Back);
    ASSERT_TRUE(C().GameStarted());
    ASSERT_TRUE(C().Timer1().Enabled());
    Press(pad, TPadButton::Start);
    EXPECT_TRUE(C().Paused());
    EXPECT_TRUE(PauseForm()->isVisible());
    EXPECT_EQ(Gamepad->PollInterval(), TGamepad::IdleInterval);
    Press(pad, TPadButton::Start);
    EXPECT_FALSE(C().Paused());
    EXPECT_FALSE(PauseForm()->isVisible());
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(Gamepad->PollInterval(), TGamepad::PlayInterval);
}

TEST_F(GamepadWindowTest, APadPulledOutPausesARunningGameWhichGoesOnWithTheKeyOrStart) {
    C().NewGame();
    TVirtualPad& pad = PlugIn();
    pad.Pull();
    Read();
    EXPECT_TRUE(C().Paused());
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_TRUE(PauseForm()->isVisible());
    EXPECT_FALSE(Gamepad->Connected());
    EXPECT_EQ(Gamepad->PollInterval(), TGamepad::NoPadInterval);
    C().FormKeyPress(u'p');
    EXPECT_FALSE(C().Paused()) << "the keyboard";
    EXPECT_TRUE(C().Timer1().Enabled());

    TVirtualPad& second = PlugIn();
    second.Pull();
    Read();
    ASSERT_TRUE(C().Paused());
    TVirtualPad& third = PlugIn();
    Press(third, TPadButton::Start);
    EXPECT_FALSE(C().Paused()) << "Start on the pad taken up again";
}

TEST_F(GamepadWindowTest, APadPulledOutWhileNoPieceFallsChangesNothing) {
    TVirtualPad& idle = PlugIn();
    idle.Pull();
    Read();
    EXPECT_FALSE(C().GameStarted());
    EXPECT_FALSE(PauseForm()->isVisible());

    C().NewGame();
    TVirtualPad& pad = PlugIn();
    Press(pad, TPadButton::Start);
    ASSERT_TRUE(C().Paused());
    pad.Pull();
    Read();
    EXPECT_TRUE(C().Paused()) << "still paused, not resumed";

    C().TogglePause();
    EndTheGameWith(10);
    TVirtualPad& late = PlugIn();
    late.Pull();
    Read();
    EXPECT_FALSE(C().Paused());
}

TEST_F(GamepadWindowTest, ThePadPlaysOnlyWhileTheGamesWindowIsActive) {
    FallingCubeAt(3, 3);
    TVirtualPad& pad = PlugIn();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Press(pad, TPadButton::DpadRight);
    Press(pad, TPadButton::Start);
    Press(pad, TPadButton::Back);
    EXPECT_EQ(C().Stein().X, 3);
    EXPECT_FALSE(C().Paused());
    // Pulling the pad pauses wherever the focus is.
    pad.Pull();
    Read();
    EXPECT_TRUE(C().Paused());
}

TEST_F(GamepadWindowTest, TheHelpListsThePadsButtonsInForceWhileAPadIsConnected) {
    M().Steuerung1->trigger();
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_FALSE(HelpPage().contains(QStringLiteral("Mit dem Gamepad:")));
    C().Settings.Buttons.SetButton(TGameCommand::Fallen, TPadButton::Paddle1);
    TVirtualPad& pad = PlugIn();
    const QString page = HelpPage();
    EXPECT_TRUE(page.contains(QStringLiteral("Mit dem Gamepad:")));
    EXPECT_TRUE(page.contains(QStringLiteral("\nPaddel 1\nganz nach unten fallen lassen\n")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("LT / RT")));
    pad.Pull();
    Read();
    EXPECT_FALSE(HelpPage().contains(QStringLiteral("Mit dem Gamepad:")));
}

// The key dialog opened from the menu takes a button of the connected pad for the waiting
// command, and OK puts the command on it: the pad then plays with it, and no longer with the
// built-in one. While the dialog is open, the pad's Start does not pause the game behind it.
TEST_F(GamepadWindowTest, TheKeyDialogTakesAPadButtonAndTheGamePlaysWithIt) {
    FallingCubeAt(3, 3);
    TVirtualPad& pad = PlugIn();
    bool pausedMeanwhile = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TTastenDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        Press(pad, TPadButton::Start);
        pausedMeanwhile = C().Paused();
        dialog->StartWaiting(int(TGameCommand::Rechts));
        Press(pad, TPadButton::Paddle2);
        EXPECT_EQ(dialog->Liste->item(int(TGameCommand::Rechts), TTastenDialog::PadColumn)->text(),
                  QStringLiteral("Paddel 2"));
        dialog->OKButton->click();
    });
    M().Tasten->trigger();
    EXPECT_FALSE(pausedMeanwhile);
    EXPECT_EQ(C().Settings.Buttons.Button(TGameCommand::Rechts), TPadButton::Paddle2);
    Form->activateWindow(); // offscreen, no window manager gives it back
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Press(pad, TPadButton::DpadRight);
    EXPECT_EQ(C().Stein().X, 3);
    Press(pad, TPadButton::Paddle2);
    EXPECT_EQ(C().Stein().X, 4);
}

} // namespace
