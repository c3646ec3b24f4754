// SPDX-License-Identifier: GPL-3.0-or-later
// The key dialog, shown offscreen and driven by clicks and keys: choosing a key for a command,
// the keys it refuses and why, "Standard", OK, Abbruch and the close box, and its look.
#include "windows/TastenDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Each test gets its own dialog, opened on the built-in keys and already active. The tests work it
// from outside, with clicks and key presses, and read back the cells, the message line,
// `WaitingRow` and `Keys()`. A test that needs other keys drops the dialog and calls `Open` again.
class TastenDialogTest : public ::testing::Test {
protected:
    void SetUp() override { Open(TKeyMap::Builtin()); }

    // Waits until the window is active, since `Press` sends to the focused widget and there is
    // none before that. A failed ASSERT here leaves only this function; the calling test still
    // runs on.
    void Open(const TKeyMap& keys) {
        Dialog = std::make_unique<TTastenDialog>(keys);
        Dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    }

    // Must not be called between `Dialog.reset()` and the next `Open`, when the pointer is null.
    TTastenDialog& D() { return *Dialog; }
    // A command's number is its row in the list; column 0 holds its name and column 1 its key.
    QString KeyCell(TGameCommand command) {
        return D().Liste->item(static_cast<int>(command), 1)->text();
    }
    // Clicks the command's row, as the player picks it with the mouse.
    void ClickCommand(TGameCommand command) {
        // `visualItemRect` answers in viewport coordinates, so the click has to go to the viewport
        // and not to the table around it.
        const QRect cell = D().Liste->visualItemRect(D().Liste->item(static_cast<int>(command), 0));
        QTest::mouseClick(D().Liste->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Sends a press without a release. The text is not derived from the key, so a caller gives it
    // wherever a real keyboard would deliver some.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), key, text, mods);
    }

    std::unique_ptr<TTastenDialog> Dialog;
};

// The literal rows 0, 5 and 12 pin the order in which the commands are listed, which a lookup by
// command alone would not notice changing.
TEST_F(TastenDialogTest, ListsEveryCommandWithItsKey) {
    EXPECT_EQ(D().windowTitle(), QStringLiteral("Tastenbelegung"));
    ASSERT_EQ(D().Liste->rowCount(), int(GameCommandCount));
    EXPECT_EQ(D().Liste->item(0, 0)->text(), QStringLiteral("nach links"));
    EXPECT_EQ(KeyCell(TGameCommand::Links), QStringLiteral("Pfeil links"));
    EXPECT_EQ(D().Liste->item(5, 0)->text(), QStringLiteral("fallen lassen"));
    EXPECT_EQ(KeyCell(TGameCommand::Fallen), QStringLiteral("Leertaste"));
    EXPECT_EQ(KeyCell(TGameCommand::DrehenXZurueck), QStringLiteral("q"));
    EXPECT_EQ(D().Liste->item(12, 0)->text(), QStringLiteral("Pause"));
    EXPECT_EQ(KeyCell(TGameCommand::Pause), QStringLiteral("p"));
}

TEST_F(TastenDialogTest, AClickedCommandTakesTheNextKeyPressed) {
    ClickCommand(TGameCommand::DrehenXVor);
    EXPECT_EQ(D().WaitingRow, int(TGameCommand::DrehenXVor));
    EXPECT_EQ(KeyCell(TGameCommand::DrehenXVor), QStringLiteral("Taste drücken …"));
    // The keypad modifier alone tells this 7 from the one in the digit row: Qt reports the same
    // key and the same text for both.
    Press(Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7"));
    EXPECT_EQ(D().WaitingRow, -1);
    EXPECT_EQ(D().Keys().Key(TGameCommand::DrehenXVor), VK::Numpad0 + 7);
    EXPECT_EQ(KeyCell(TGameCommand::DrehenXVor), QStringLiteral("Num 7"));
    EXPECT_TRUE(D().isVisible());
}

// From row 0 two steps down lead to row 2, where the first Enter starts the wait. The second Enter
// is then an ordinary candidate key, refused because another command has it, so `Hoch` keeps the
// up arrow.
TEST_F(TastenDialogTest, ArrowsAndEnterPickACommandWithoutClosingTheDialog) {
    D().Liste->setFocus();
    D().Liste->setCurrentCell(0, 0);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Return, {}, QStringLiteral("\r"));
    ASSERT_TRUE(D().isVisible()) << "Enter picks, it does not press OK";
    EXPECT_EQ(D().WaitingRow, int(TGameCommand::Hoch));
    Press(Qt::Key_Return, {}, QStringLiteral("\r")); // Enter itself is taken by "tiefer"
    EXPECT_EQ(D().Keys().Key(TGameCommand::Hoch), VK::Up);
    EXPECT_TRUE(D().Meldung->text().contains(QStringLiteral("schon belegt")));
}

TEST_F(TastenDialogTest, RefusedKeysAreNamedInTheDialogAndChangeNothing) {
    struct Row {
        const char* name;
        Qt::Key key;
        QString text;
        QString message;
    };
    const Row rows[] = {
        {"TakenKey", Qt::Key_Q, QStringLiteral("q"),
         QStringLiteral("q ist schon belegt: um die x-Achse zurück.")},
        {"Escape", Qt::Key_Escape, QStringLiteral("\x1b"),
         QStringLiteral("Esc schließt das Fenster und kann keinen Befehl bekommen.")},
        {"Alt", Qt::Key_Alt, QString(),
         QStringLiteral("Alt wählt die Menüs und Schaltflächen und kann keinen Befehl bekommen.")},
        // ^ on a French keyboard, ´ on a German one, ` and ~ elsewhere.
        {"DeadCircumflex", Qt::Key_Dead_Circumflex, QString(),
         QStringLiteral("Eine Tottaste wartet auf den nächsten Buchstaben und kann keinen "
                        "Befehl bekommen.")},
        {"DeadAcute", Qt::Key_Dead_Acute, QString(),
         QStringLiteral("Eine Tottaste wartet auf den nächsten Buchstaben und kann keinen "
                        "Befehl bekommen.")},
        {"LastDeadKey", Qt::Key_Dead_Longsolidusoverlay, QString(),
         QStringLiteral("Eine Tottaste wartet auf den nächsten Buchstaben und kann keinen "
                        "Befehl bekommen.")},
        {"MenuKey", Qt::Key_F5, QString(), QStringLiteral("F5 gehört den Menübefehlen.")},
    };
    // One dialog serves all rows: a refusal leaves the keys as they were and ends the wait, so
    // every row starts from the same state and has to pick the command anew.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClickCommand(TGameCommand::DrehenXVor);
        Press(row.key, {}, row.text);
        EXPECT_TRUE(D().isVisible()) << "Esc while a command waits does not close the dialog";
        EXPECT_EQ(D().Meldung->text(), row.message);
        // Compares the whole map, so a refused key that slipped to some other command would show
        // up too.
        EXPECT_EQ(D().Keys(), TKeyMap::Builtin());
        EXPECT_EQ(D().WaitingRow, -1);
        // The cell has to go back from the waiting text to the key the command still has.
        EXPECT_EQ(KeyCell(TGameCommand::DrehenXVor), QStringLiteral("a"));
    }
}

TEST_F(TastenDialogTest, ALetterKeyIsShownAsTypedWithoutShiftInEveryAlphabet) {
    struct Row {
        const char* name;
        // An int, because Qt has no named key for letters such as Ě: it reports the code point of
        // the capital, 0x11A here, whether or not the typed text is a small letter.
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        QString shown;
    };
    // Caps Lock is no Qt modifier; it shows only as a capital in the text while `mods` stays
    // empty. The second row presses the key that the first has just given to the same command,
    // which must be accepted.
    const Row rows[] = {
        {"CaronE", 0x11A, {}, QStringLiteral("ě"), QStringLiteral("ě")},
        {"CaronEWithCapsLock", 0x11A, {}, QStringLiteral("Ě"), QStringLiteral("ě")},
        {"CaronS", 0x160, {}, QStringLiteral("š"), QStringLiteral("š")},
        {"AcuteE", Qt::Key_Eacute, {}, QStringLiteral("é"), QStringLiteral("é")},
        {"Cyrillic", 0x424, {}, QStringLiteral("ф"), QStringLiteral("ф")},
        {"AsciiWithCapsLock", Qt::Key_J, {}, QStringLiteral("J"), QStringLiteral("j")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClickCommand(TGameCommand::Pause);
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key(row.key), row.text,
                            row.mods);
        EXPECT_EQ(KeyCell(TGameCommand::Pause), row.shown);
    }
}

TEST_F(TastenDialogTest, TheListTakesNoInputMethodSoADeadKeyReachesIt) {
    // With an input method a dead key would be held back to compose the next letter, and the
    // dialog would never see it to say why it refuses it.
    ClickCommand(TGameCommand::Links);
    EXPECT_FALSE(D().Liste->testAttribute(Qt::WA_InputMethodEnabled));
    // The focused widget is asked as well, since it is the one that receives the keys, whether
    // that is the list itself or a part of it.
    EXPECT_FALSE(QApplication::focusWidget()->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(TastenDialogTest, StandardBringsBackTheBuiltInKeys) {
    TKeyMap chosen = TKeyMap::Builtin();
    // A letter's code is its capital, 'J', while the cell shows the small letter.
    chosen.SetKey(TGameCommand::Links, 'J');
    chosen.SetKey(TGameCommand::Pause, VK::Numpad0);
    // Assigning a new dialog would build it before the old one is destroyed; the reset makes sure
    // that only one window exists when `Open` waits for activation.
    Dialog.reset();
    Open(chosen);
    EXPECT_EQ(KeyCell(TGameCommand::Links), QStringLiteral("j"));
    QTest::mouseClick(D().StandardButton, Qt::LeftButton);
    EXPECT_EQ(D().Keys(), TKeyMap::Builtin());
    EXPECT_EQ(KeyCell(TGameCommand::Links), QStringLiteral("Pfeil links"));
    EXPECT_EQ(KeyCell(TGameCommand::Pause), QStringLiteral("p"));
}

// The refusals and choices follow the keys as they are now: in a dialog opened on keys changed
// before, and in one where the same changes were just made, one choice after the other.
TEST_F(TastenDialogTest, RefusalsAndChoicesFollowTheKeysAsChangedNotTheBuiltInOnes) {
    TKeyMap changed = TKeyMap::Builtin();
    changed.SetKey(TGameCommand::Links, 'X');
    changed.SetKey(TGameCommand::Pause, VK::Left);
    struct Start {
        const char* name;
        std::function<void()> open;
    };
    // The lambdas refer to `changed` and the fixture and run only in the loop below. In the second
    // one the order matters: the left arrow must be given up by `Links` before `Pause` can take
    // it.
    const Start starts[] = {
        {"OpenedOnChangedKeys", [&] { Open(changed); }},
        {"ChangedInTheDialog",
         [&] {
             Open(TKeyMap::Builtin());
             ClickCommand(TGameCommand::Links);
             Press(Qt::Key_X, {}, QStringLiteral("x")); // frees the left arrow
             ClickCommand(TGameCommand::Pause);
             Press(Qt::Key_Left);
         }},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        Dialog.reset();
        start.open();
        // Both ways must arrive at the same map, or the shared checks below would test different
        // things.
        ASSERT_EQ(D().Keys(), changed);
        // The message of an untouched dialog, read from a temporary one that is never shown.
        // Seeing it again after a choice means that no refusal is left standing.
        const QString prompt = TTastenDialog(changed).Meldung->text();

        // Both keys are tried on `Rechts`, and each refusal must name the present owner: x now
        // belongs to `Links` and the left arrow to `Pause`.
        ClickCommand(TGameCommand::Rechts);
        Press(Qt::Key_X, {}, QStringLiteral("x"));
        EXPECT_EQ(D().Meldung->text(), QStringLiteral("x ist schon belegt: nach links."));
        ClickCommand(TGameCommand::Rechts);
        Press(Qt::Key_Left);
        EXPECT_EQ(D().Meldung->text(), QStringLiteral("Pfeil links ist schon belegt: Pause."));
        EXPECT_EQ(D().Keys(), changed);
        EXPECT_EQ(KeyCell(TGameCommand::Rechts), QStringLiteral("Pfeil rechts"));

        // p, freed from the pause, is free for another command.
        ClickCommand(TGameCommand::Rechts);
        Press(Qt::Key_P, {}, QStringLiteral("p"));
        EXPECT_EQ(D().Keys().Key(TGameCommand::Rechts), 'P');
        EXPECT_EQ(KeyCell(TGameCommand::Rechts), QStringLiteral("p"));
        EXPECT_EQ(D().Meldung->text(), prompt);
        // A command may be given the key it is on.
        ClickCommand(TGameCommand::Links);
        Press(Qt::Key_X, {}, QStringLiteral("x"));
        EXPECT_EQ(D().Keys().Key(TGameCommand::Links), 'X');
        EXPECT_EQ(D().Meldung->text(), prompt);
        // The right arrow, freed by that choice, goes to the pause.
        ClickCommand(TGameCommand::Pause);
        Press(Qt::Key_Right);
        EXPECT_EQ(D().Keys().Key(TGameCommand::Pause), VK::Right);
        EXPECT_EQ(KeyCell(TGameCommand::Pause), QStringLiteral("Pfeil rechts"));
    }
}

// One key per pick: after a choice, a refusal or "Standard", no command waits, and the next
// key pressed changes nothing until a command is picked again.
TEST_F(TastenDialogTest, AfterAChoiceARefusalOrStandardTheNextKeyChangesNothing) {
    struct Row {
        const char* name;
        std::function<void()> end;
    };
    // The three ways a wait can end without closing the dialog; each lambda runs after `Fallen`
    // has been picked.
    const Row rows[] = {
        {"Choice", [&] { Press(Qt::Key_J, {}, QStringLiteral("j")); }},
        {"Refusal", [&] { Press(Qt::Key_F5); }},
        {"Standard", [&] { QTest::mouseClick(D().StandardButton, Qt::LeftButton); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Dialog.reset();
        Open(TKeyMap::Builtin());
        ClickCommand(TGameCommand::Fallen);
        row.end();
        EXPECT_EQ(D().WaitingRow, -1);
        // Taken after the wait has ended, so the J from the "Choice" row is already in it and only
        // the later presses can make a difference.
        const TKeyMap before = D().Keys();
        Press(Qt::Key_K, {}, QStringLiteral("k"));
        Press(Qt::Key_F13);
        EXPECT_EQ(D().Keys(), before);
        EXPECT_NE(KeyCell(TGameCommand::Fallen), QStringLiteral("Taste drücken …"));
        EXPECT_TRUE(D().isVisible());
    }
}

// The pad's Enter is a Qt key of its own, `Key_Enter` and not `Key_Return`, so picking with it
// needs its own check.
TEST_F(TastenDialogTest, EnterOnTheNumberPadPicksACommandToo) {
    D().Liste->setFocus();
    D().Liste->setCurrentCell(int(TGameCommand::Runter), 0);
    Press(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    ASSERT_TRUE(D().isVisible());
    EXPECT_EQ(D().WaitingRow, int(TGameCommand::Runter));
    Press(Qt::Key_2, Qt::KeypadModifier, QStringLiteral("2"));
    EXPECT_EQ(D().Keys().Key(TGameCommand::Runter), VK::Numpad0 + 2);
}

TEST_F(TastenDialogTest, OkAcceptsAndAbbruchEscAndTheCloseBoxReject) {
    struct Row {
        const char* name;
        std::function<void(TTastenDialog&)> end;
        int result;
    };
    const Row rows[] = {
        {"OK", [](TTastenDialog& d) { QTest::mouseClick(d.OKButton, Qt::LeftButton); },
         QDialog::Accepted},
        {"Abbruch", [](TTastenDialog& d) { QTest::mouseClick(d.AbbruchButton, Qt::LeftButton); },
         QDialog::Rejected},
        {"Esc", [](TTastenDialog& d) { QTest::keyClick(d.Liste, Qt::Key_Escape); },
         QDialog::Rejected},
        {"CloseBox", [](TTastenDialog& d) { d.close(); }, QDialog::Rejected},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Dialog.reset();
        Open(TKeyMap::Builtin());
        // The change is completed before the dialog is ended, so no command is waiting. With one
        // waiting, Esc would be taken as a refused key and the dialog would stay open.
        ClickCommand(TGameCommand::Links);
        Press(Qt::Key_J, {}, QStringLiteral("j"));
        ASSERT_EQ(D().Keys().Key(TGameCommand::Links), 'J');
        row.end(D());
        EXPECT_FALSE(D().isVisible());
        // Closing only hides the dialog; the fixture still owns it, so its result can be read
        // afterwards.
        EXPECT_EQ(D().result(), row.result);
    }
}

TEST_F(TastenDialogTest, IsBlackWithOrangeArialAndScalesWithTheWindow) {
    const QImage image = D().grab().toImage();
    // A point two pixels in from the bottom left corner, where the bare background shows.
    EXPECT_EQ(image.pixelColor(2, image.height() - 2), QColor(Qt::black));
    EXPECT_EQ(D().palette().color(QPalette::WindowText), QColor(0xE9, 0x58, 0x01));
    // Both sides go through `QFontInfo`, which gives the family really used, so the check also
    // holds where Arial is replaced by a substitute.
    EXPECT_EQ(QFontInfo(D().font()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    const QSize designSize = D().size();
    TTastenDialog large(TKeyMap::Builtin(), 1.5);
    // The large dialog rounds its sizes after scaling, while here a size already rounded is
    // scaled. A width of 301, for instance, would give 451.5, which no whole pixel matches, hence
    // the tolerance of 2.
    EXPECT_NEAR(large.width(), designSize.width() * 1.5, 2);
    EXPECT_NEAR(large.height(), designSize.height() * 1.5, 2);
    // The text height grows with the window: 30 is 1.5 times a height of 20 at scale 1.
    EXPECT_EQ(large.font().pixelSize(), 30);
}

} // namespace
