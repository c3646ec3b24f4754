// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard control: the translation of the toolkit's keys, the table of virtual-key codes,
// the table of characters, the hard drop, the catch-up of the fall timer, and which keys act
// while the game is paused or over.
#include "ShownFormFixture.h"
#include "support/RowName.h"

#include "model/KeyCommands.h"
#include "windows/KeyTranslation.h"
#include "windows/PauseForm.h"

#include <QKeyEvent>
#include <QSignalSpy>

#include <vector>

namespace {

// ---- the toolkit's keys as codes and characters ----

struct TranslationCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers mods;
    // What the toolkit says the key typed. It can be empty even for keys that do give a character,
    // as in "EnterWithoutText".
    const char16_t* text;
    uint16_t code;
    // The characters expected from the translation, which can differ from the text: Alt with "a"
    // gives none, and Ctrl+A without text still gives \x01.
    const char16_t* chars;

    // Makes GoogleTest print the case's name instead of its raw bytes.
    friend void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.name; }
};

class KeyTranslationTable : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(KeyTranslationTable, GivesTheWindowsCodeAndTheTypedCharacters) {
    const TranslationCase& c = GetParam();
    // No window takes part; the event is only built and handed to the translation.
    const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.mods, QString::fromUtf16(c.text));
    const TTranslatedKey key = TranslateKey(event);
    EXPECT_EQ(key.Code, c.code);
    EXPECT_EQ(key.Chars, QString::fromUtf16(c.chars));
}

// The code names the key and the characters what it types, so the two are checked apart. Shift
// leaves the code alone (65 for both "a" and "A"), while the keypad's digits have codes of their
// own. Ctrl with Alt is AltGr and types, unlike Alt alone. Dead keys share one code, and the key
// just after the last of them gives 0, which fixes the end of that range.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslationTable,
    ::testing::Values(
        TranslationCase{"Enter", Qt::Key_Return, Qt::NoModifier, u"\r", 13, u"\r"},
        TranslationCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, u"\r", 13, u"\r"},
        TranslationCase{"EnterWithoutText", Qt::Key_Return, Qt::NoModifier, u"", 13, u"\r"},
        TranslationCase{"Space", Qt::Key_Space, Qt::NoModifier, u" ", 32, u" "},
        TranslationCase{"Left", Qt::Key_Left, Qt::NoModifier, u"", 37, u""},
        TranslationCase{"Up", Qt::Key_Up, Qt::NoModifier, u"", 38, u""},
        TranslationCase{"Right", Qt::Key_Right, Qt::NoModifier, u"", 39, u""},
        TranslationCase{"Down", Qt::Key_Down, Qt::NoModifier, u"", 40, u""},
        TranslationCase{"ShiftLeft", Qt::Key_Left, Qt::ShiftModifier, u"", 37, u""},
        TranslationCase{"CtrlDown", Qt::Key_Down, Qt::ControlModifier, u"", 40, u""},
        TranslationCase{"F2", Qt::Key_F2, Qt::NoModifier, u"", 113, u""},
        TranslationCase{"F4", Qt::Key_F4, Qt::NoModifier, u"", 115, u""},
        TranslationCase{"F6", Qt::Key_F6, Qt::NoModifier, u"", 117, u""},
        TranslationCase{"LowerA", Qt::Key_A, Qt::NoModifier, u"a", 65, u"a"},
        TranslationCase{"ShiftA", Qt::Key_A, Qt::ShiftModifier, u"A", 65, u"A"},
        TranslationCase{"AltATypesNothing", Qt::Key_A, Qt::AltModifier, u"a", 65, u""},
        TranslationCase{"CtrlA", Qt::Key_A, Qt::ControlModifier, u"\x01", 65, u"\x01"},
        TranslationCase{"CtrlAWithoutText", Qt::Key_A, Qt::ControlModifier, u"", 65, u"\x01"},
        TranslationCase{"AltGrAt", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, u"@",
                        VK::SymbolKey + '@', u"@"},
        TranslationCase{"Escape", Qt::Key_Escape, Qt::NoModifier, u"\x1b", 27, u"\x1b"},
        TranslationCase{"Digit5", Qt::Key_5, Qt::NoModifier, u"5", 53, u"5"},
        TranslationCase{"Umlaut", Qt::Key_Adiaeresis, Qt::NoModifier, u"ä", VK::SymbolKey + 0xC4,
                        u"ä"},
        TranslationCase{"Comma", Qt::Key_Comma, Qt::NoModifier, u",", VK::SymbolKey + ',', u","},
        TranslationCase{"PadDigit", Qt::Key_8, Qt::KeypadModifier, u"8", VK::Numpad0 + 8, u"8"},
        TranslationCase{"PadComma", Qt::Key_Comma, Qt::KeypadModifier, u",", VK::Decimal, u","},
        TranslationCase{"PadPlus", Qt::Key_Plus, Qt::KeypadModifier, u"+", VK::Add, u"+"},
        TranslationCase{"PadUpWithoutNumLock", Qt::Key_Up, Qt::KeypadModifier, u"", VK::Up, u""},
        TranslationCase{"PadFiveWithoutNumLock", Qt::Key_Clear, Qt::KeypadModifier, u"", VK::Clear,
                        u""},
        TranslationCase{"CaronE", 0x11A, Qt::NoModifier, u"ě", VK::SymbolKey + 0x11A, u"ě"},
        TranslationCase{"ShiftCaronE", 0x11A, Qt::ShiftModifier, u"Ě", VK::SymbolKey + 0x11A, u"Ě"},
        TranslationCase{"DeadCircumflex", Qt::Key_Dead_Circumflex, Qt::NoModifier, u"", VK::DeadKey,
                        u""},
        TranslationCase{"LastDeadKey", Qt::Key_Dead_Longsolidusoverlay, Qt::NoModifier, u"",
                        VK::DeadKey, u""},
        TranslationCase{"BeyondTheDeadKeys", Qt::Key_Dead_Longsolidusoverlay + 1, Qt::NoModifier,
                        u"", 0, u""}),
    RowName);

// ---- keys through the toolkit, in a shown window ----

// F2 and F6 are bound once, as the shortcuts of "Neu" and "Über 3D-Kavorn".
TEST_F(ShownFormTest, F2StartsAGameOnceThroughItsMenuItem) {
    // Listens from before the key press, so a second trigger by the same press would be counted.
    QSignalSpy menuItem(M().Neu, &QAction::triggered);
    QTest::keyClick(Form.get(), Qt::Key_F2);
    EXPECT_TRUE(C().GameStarted());
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(menuItem.count(), 1);
}

TEST_F(ShownFormTest, F6ShowsTheAboutWindowOnce) {
    QTest::keyClick(Form.get(), Qt::Key_F6);
    EXPECT_EQ(AboutShown, 1);
}

TEST_F(ShownFormTest, TheWindowLeavesEveryFunctionKeyToTheMenuShortcuts) {
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F6, Qt::Key_F4, Qt::Key_F5}) {
        // The toolkit sends this query before it looks at the shortcuts; a widget that accepts it
        // keeps the key for itself and the menu item is not triggered.
        QKeyEvent query(QEvent::ShortcutOverride, key, Qt::NoModifier);
        // Events start out accepted, so without this the check below would fail even if the window
        // did nothing.
        query.ignore();
        QCoreApplication::sendEvent(Form.get(), &query);
        EXPECT_FALSE(query.isAccepted()) << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(ShownFormTest, WhilePausedOnlyF2AndPAct) {
    // Puts the cube at 3, 3 in layer 1, the position that must be unchanged after all the keys.
    FallingCubeAt(3, 3);
    C().TogglePause();
    ASSERT_TRUE(C().Paused());
    for (Qt::Key key :
         {Qt::Key_Return, Qt::Key_Space, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down,
          Qt::Key_A, Qt::Key_Q, Qt::Key_S, Qt::Key_W, Qt::Key_E, Qt::Key_D, Qt::Key_X})
        QTest::keyClick(Form.get(), key);
    EXPECT_EQ(C().Stein().X, 3);
    EXPECT_EQ(C().Stein().Y, 3);
    EXPECT_EQ(C().Stein().Z, 1);
    EXPECT_TRUE(C().Paused());
    EXPECT_FALSE(C().Timer1().Enabled());

    // The second half of the rule: p resumes from the main window, and F2 further down starts anew
    // from the pause window.
    QTest::keyClick(Form.get(), 'p'); // resumes
    EXPECT_FALSE(C().Paused());
    EXPECT_TRUE(C().Timer1().Enabled());

    C().TogglePause();
    // A counter other than zero, so that the 0 expected after F2 shows a new game and not the old
    // one resumed.
    C().SetCounter(TCounter::Punkte, 77);
    QTest::keyClick(PauseForm(), Qt::Key_F2); // a new game from the paused one
    EXPECT_FALSE(C().Paused());
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(C().Punkte(), 0);
}

TEST_F(ShownFormTest, AfterTheGameIsOverOnlyF2Acts) {
    C().Settings.Wertung = false; // no name entry, which holds the window's keys
    // The game is ended by play, not by setting a flag, so it is in the state a player would leave
    // it in.
    CycleMoves::EndByAFullOpening(C(), Pit());
    ASSERT_TRUE(C().GameOver());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right,
                        Qt::Key_Down, Qt::Key_A, Qt::Key_P, Qt::Key_D})
        QTest::keyClick(Form.get(), key);
    // Neither P nor any other key of play may pause the finished game or start its timer again.
    EXPECT_FALSE(C().Paused());
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_TRUE(C().GameOver());

    QTest::keyClick(Form.get(), Qt::Key_F2);
    EXPECT_FALSE(C().GameOver());
    EXPECT_TRUE(C().Timer1().Enabled());
}

TEST_F(ShownFormTest, F2AndF6StayWhereTheyAre) {
    // A function key well past F6 is given to a move. With F2 at 113 this is code 124, and F2 and
    // F6 must go on working beside it.
    C().Settings.Keys.SetKey(TGameCommand::Links, VK::F1 + 12);
    QTest::keyClick(Form.get(), Qt::Key_F2);
    EXPECT_TRUE(C().GameStarted());
    QTest::keyClick(Form.get(), Qt::Key_F6);
    EXPECT_EQ(AboutShown, 1);
}

TEST_F(ShownFormTest, ShiftWithAnArrowMovesLikeTheArrowAlone) {
    FallingCubeAt(3, 3);
    QTest::keyClick(Form.get(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(Form.get(), Qt::Key_Up, Qt::ControlModifier);
    // Left takes X from 3 to 2 and up takes Y from 3 to 4, one step each with the modifier held.
    EXPECT_EQ(C().Stein().X, 2);
    EXPECT_EQ(C().Stein().Y, 4);
}

TEST_F(ShownFormTest, AKeyPressedInAFocusedControlActsOnce) {
    FallingCubeAt(3, 3);
    // The field is made focusable here so that the key arrives in a child widget first.
    W().Level_->setFocusPolicy(Qt::StrongFocus);
    W().Level_->setFocus();
    QTest::keyClick(W().Level_, Qt::Key_Right);
    // Exactly 4: were the key handled both in the child and in the window, the cube would stand at
    // 5.
    EXPECT_EQ(C().Stein().X, 4);
}

TEST_F(ShownFormTest, ADisabledWindowTakesNoKeys) {
    FallingCubeAt(3, 3);
    Form->setEnabled(false); // as while the highscore entry waits for a name
    QTest::keyClick(Form.get(), Qt::Key_Right);
    QTest::keyClick(Form.get(), 'p');
    EXPECT_EQ(C().Stein().X, 3);
    // The p is checked by the menu's mark, as the arrow is by the cube's place.
    EXPECT_FALSE(M().Pause1->isChecked());
}

TEST_F(ShownFormTest, EnterSinksTheCubeAndAlsoRunsTheCatchUp) {
    // The slowest level is set before the cube is placed, so that the layers it sinks come from
    // the key and the forced step.
    C().Settings.StartLevel = 0;
    FallingCubeAt(3, 3);
    // Long enough without a tick that the fall is overdue when the key arrives.
    Clock.Advance(6000);
    QTest::keyClick(Form.get(), Qt::Key_Return);
    // From layer 1 to 2 by Enter and to 3 by the catch-up.
    EXPECT_EQ(C().Stein().Z, 3); // one layer by the key, one by the forced step
    // The forced step also restarts the interval, so the overdue time is not used a second time.
    EXPECT_EQ(C().TickStart(), Clock.Now);
}

TEST_F(ShownFormTest, KeysTypedIntoThePauseWindowStayThere) {
    FallingCubeAt(3, 3);
    C().TogglePause();
    ASSERT_TRUE(PauseForm()->isVisible());
    QTest::keyClick(PauseForm(), Qt::Key_Left);
    QTest::keyClick(PauseForm(), 'p'); // closes the pause window; the game resumes later
    EXPECT_FALSE(PauseForm()->isVisible());
    // No events are handled after the p, so the pause window is already hidden while the game
    // still counts as paused.
    EXPECT_TRUE(M().Pause1->isChecked());
    // The left arrow went to the pause window and must not have moved the cube behind it.
    EXPECT_EQ(C().Stein().X, 3);
}

} // namespace
