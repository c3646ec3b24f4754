// SPDX-License-Identifier: GPL-3.0-or-later
// Keys of the player's choice in the real window: chosen in the key dialog from the menu, they
// move and turn the piece, close the pause window, and come back from the settings file.
#include "ShownFormFixture.h"

#include "windows/PauseForm.h"
#include "windows/TastenDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Chooses keys in the dialog opened from "Optionen", then presses OK (or Abbruch).
struct TDialogSteps {
    // Carried out in this order, each pair being a command and the key with its modifiers.
    std::vector<std::pair<TGameCommand, std::pair<Qt::Key, Qt::KeyboardModifiers>>> keys;
    bool ok = true;
    // Filled in by ChooseInDialog: whether the game's timer was off while the dialog was open.
    bool heldMeanwhile = false;
};

// Drives the modal key dialog from inside its own event loop and then plays with the chosen keys
// in the main window.
class KeyChoiceTest : public ShownFormTest {
protected:
    void ChooseInDialog(TDialogSteps& steps) {
        // Must be queued before the menu item is triggered, because the trigger returns only when
        // the dialog has closed. The zero timer then fires while the dialog is open and finds it
        // as the active modal widget. The captured references stay valid for the same reason.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TTastenDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            steps.heldMeanwhile = !C().Timer1().Enabled();
            for (auto [command, key] : steps.keys) {
                // The dialog is told which command waits, and the next key pressed in its list
                // becomes that command's key.
                dialog->StartWaiting(static_cast<int>(command));
                QTest::keyClick(dialog->Liste, key.first, key.second);
            }
            (steps.ok ? dialog->OKButton : dialog->AbbruchButton)->click();
        });
        M().Tasten->trigger();
    }
};

TEST_F(KeyChoiceTest, TheMenuItemStandsBesideTheColoursAndHoldsTheGame) {
    ASSERT_NE(M().Tasten, nullptr);
    EXPECT_EQ(M().Tasten->text(), QStringLiteral("Tasten&belegung…"));
    auto* optionen = F().findChild<QMenu*>(QStringLiteral("Optionen1"));
    ASSERT_NE(optionen, nullptr);
    const QList<QAction*> items = optionen->actions();
    const qsizetype farben = items.indexOf(M().Farben);
    // Without this check a missing item would give index -1, and the line below would compare the
    // first item of the menu.
    ASSERT_GE(farben, 0);
    // value() gives a null pointer past the end, so a colours item standing last fails the
    // comparison without a bad access.
    EXPECT_EQ(items.value(farben + 1), M().Tasten);

    FallingCubeAt(3, 3);
    // No keys are chosen; the dialog is only opened and closed with OK.
    TDialogSteps steps;
    ChooseInDialog(steps);
    EXPECT_TRUE(steps.heldMeanwhile);
    EXPECT_TRUE(C().Timer1().Enabled()) << "the game goes on afterwards";
}

TEST_F(KeyChoiceTest, ChosenKeysMoveAndTurnThePieceAndTheOldOnesNoLonger) {
    TDialogSteps steps;
    steps.keys = {{TGameCommand::Links, {Qt::Key_4, Qt::KeypadModifier}},
                  {TGameCommand::DrehenZVor, {Qt::Key_Comma, Qt::NoModifier}}};
    ChooseInDialog(steps);
    FallingCubeAt(3, 3);
    QTest::keyClick(Form.get(), Qt::Key_Left);
    // The left arrow was replaced by the keypad's 4, so the cube stays at 3 until that key takes
    // it to 2.
    EXPECT_EQ(C().Stein().X, 3);
    QTest::keyClick(Form.get(), Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(C().Stein().X, 2);
    QTest::keyClick(Form.get(), Qt::Key_4); // the 4 above the letters is another key
    EXPECT_EQ(C().Stein().X, 2);

    // A turn: a bar of two cubes turned about z lies the other way.
    C().NewGame();
    // An empty pit and a place away from the walls leave the piece room to turn.
    Pit().Clear();
    PlaceShape(1);
    ASSERT_TRUE(Piece().TryMove(1, 1, 1));
    // The expected result is worked out on a copy. Its View is taken away first, so that turning
    // the copy has nothing to draw on.
    TStein turned = C().Stein();
    turned.View = nullptr;
    ASSERT_TRUE(turned.TryTurn(2, HalfPi));
    const TStein before = C().Stein();
    // If the turn left the cubes as they were, the checks below could not tell a turned piece from
    // an unturned one.
    ASSERT_NE(turned.Shape.Cubes, before.Shape.Cubes) << "a turn that shows";
    QTest::keyClick(Form.get(), Qt::Key_E, Qt::NoModifier);
    EXPECT_EQ(C().Stein().Shape.Cubes, before.Shape.Cubes) << "e is free now";
    QTest::keyClick(Form.get(), Qt::Key_Comma);
    EXPECT_EQ(C().Stein().Shape.Cubes, turned.Shape.Cubes);
}

TEST_F(KeyChoiceTest, AbbruchKeepsTheKeysThatWereInForce) {
    TDialogSteps steps;
    steps.keys = {{TGameCommand::Links, {Qt::Key_J, Qt::NoModifier}}};
    steps.ok = false;
    ChooseInDialog(steps);
    // Compares the whole key map, so any other command changed by the dialog would show as well.
    EXPECT_EQ(C().Settings.Keys, TKeyMap::Builtin());
}

TEST_F(KeyChoiceTest, TheChosenPauseKeyAlsoClosesThePauseWindow) {
    TDialogSteps steps;
    steps.keys = {{TGameCommand::Pause, {Qt::Key_0, Qt::KeypadModifier}}};
    ChooseInDialog(steps);
    FallingCubeAt(3, 3);
    QTest::keyClick(Form.get(), Qt::Key_0, Qt::KeypadModifier);
    ASSERT_TRUE(PauseForm()->isVisible());
    QTest::keyClick(PauseForm(), Qt::Key_P);
    EXPECT_TRUE(PauseForm()->isVisible()) << "p is no longer the pause key";
    QTest::keyClick(PauseForm(), Qt::Key_0, Qt::KeypadModifier);
    EXPECT_FALSE(PauseForm()->isVisible());
}

TEST_F(KeyChoiceTest, SavedKeysComeBackAtTheNextStart) {
    TDialogSteps steps;
    steps.keys = {{TGameCommand::Fallen, {Qt::Key_Insert, Qt::NoModifier}}};
    ChooseInDialog(steps);
    M().Einstellungenspeichern1->trigger();
    TFormEnvironment env;
    env.ProgramDir = Folder.path() + "/";
    env.Clock = &Clock;
    // A second window on the same folder stands for the next start; it can know the key only from
    // the settings file saved above.
    TSpielFlaeche_Form next(env);
    const TGameSettings& settings = next.Parts().Cycle.Settings;
    EXPECT_EQ(settings.Keys.Key(TGameCommand::Fallen), VK::Insert);
    // A command that was not chosen anew keeps its usual key after the round trip through the
    // file.
    EXPECT_EQ(settings.Keys.Key(TGameCommand::Links), VK::Left);
}

} // namespace
