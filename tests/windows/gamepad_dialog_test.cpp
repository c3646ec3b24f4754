// SPDX-License-Identifier: GPL-3.0-or-later
// The key dialog's column of gamepad buttons: a waiting command takes a pad button as it takes a
// key, a taken button is refused as a taken key is, "Standard" brings back both, and every
// button's name fits its column.
#include "windows/TastenDialog.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the real key dialog through its window: commands are chosen by mouse clicks on their
// rows, keys arrive as key events at the focused widget, and pad buttons are handed straight to
// PadButtonChosen. The results are read back from the table cells, from WaitingRow and from the
// maps that Keys() and Buttons() return. Each test begins with a freshly opened, active dialog
// over the built-in maps; a test that needs other buttons calls Open again.
class GamepadKeyDialogTest : public ::testing::Test {
protected:
    void SetUp() override { Open(TPadMap::Builtin()); }

    void Open(const TPadMap& buttons) {
        Dialog = std::make_unique<TTastenDialog>(TKeyMap::Builtin(), buttons);
        Dialog->show();
        // Key events are sent to QApplication::focusWidget(), which is null until a window is
        // active. In SetUp a failure here skips the test body; in a call from a test body it
        // leaves only Open.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    }

    TTastenDialog& D() { return *Dialog; }
    // The command's number serves as its row, so this holds only while the list keeps the commands
    // in the order of the enum.
    QString PadCell(TGameCommand command) {
        return D().Liste->item(int(command), TTastenDialog::PadColumn)->text();
    }
    QString KeyCell(TGameCommand command) {
        return D().Liste->item(int(command), TTastenDialog::KeyColumn)->text();
    }
    void ClickCommand(TGameCommand command) {
        // The cell's rectangle is in viewport coordinates, and an item view gets its mouse events
        // there, so the click goes to the viewport and not to the table itself.
        const QRect cell = D().Liste->visualItemRect(D().Liste->item(int(command), 0));
        QTest::mouseClick(D().Liste->viewport(), Qt::LeftButton, {}, cell.center());
    }

    std::unique_ptr<TTastenDialog> Dialog;
};

TEST_F(GamepadKeyDialogTest, ListsEveryCommandWithItsKeyAndItsPadButton) {
    ASSERT_EQ(D().Liste->columnCount(), 3);
    EXPECT_EQ(D().Liste->horizontalHeaderItem(TTastenDialog::KeyColumn)->text(), "Taste");
    EXPECT_EQ(D().Liste->horizontalHeaderItem(TTastenDialog::PadColumn)->text(), "Gamepad");
    // The samples take in the different kinds of button: D-pad, face, shoulder, trigger and menu
    // button.
    EXPECT_EQ(PadCell(TGameCommand::Links), QStringLiteral("D-Pad links"));
    EXPECT_EQ(PadCell(TGameCommand::Tiefer), QStringLiteral("A"));
    EXPECT_EQ(PadCell(TGameCommand::Fallen), QStringLiteral("B"));
    EXPECT_EQ(PadCell(TGameCommand::DrehenYZurueck), QStringLiteral("RB"));
    EXPECT_EQ(PadCell(TGameCommand::DrehenZVor), QStringLiteral("LT"));
    EXPECT_EQ(PadCell(TGameCommand::Pause), QStringLiteral("Start"));
    EXPECT_EQ(KeyCell(TGameCommand::Fallen), QStringLiteral("Leertaste"));
}

TEST_F(GamepadKeyDialogTest, AWaitingCommandTakesAPadButtonAndThenAKey) {
    D().PadButtonChosen(TPadButton::Paddle1); // no command waits: nothing happens
    EXPECT_EQ(D().Buttons(), TPadMap::Builtin());
    ClickCommand(TGameCommand::Fallen);
    // Both cells of the row show the prompt, because either a key or a pad button may answer it.
    EXPECT_EQ(PadCell(TGameCommand::Fallen), QStringLiteral("Taste drücken …"));
    EXPECT_EQ(KeyCell(TGameCommand::Fallen), QStringLiteral("Taste drücken …"));
    D().PadButtonChosen(TPadButton::Paddle1);
    // -1 means that no row waits. One answer ends the wait for both columns, so the key cell must
    // drop its prompt as well and show the old key again.
    EXPECT_EQ(D().WaitingRow, -1);
    EXPECT_EQ(D().Buttons().Button(TGameCommand::Fallen), TPadButton::Paddle1);
    EXPECT_EQ(PadCell(TGameCommand::Fallen), QStringLiteral("Paddel 1"));
    EXPECT_EQ(KeyCell(TGameCommand::Fallen), QStringLiteral("Leertaste")) << "the key stays";
    // After the first change, the same row once more, now with a key: the button stays.
    ClickCommand(TGameCommand::Fallen);
    // Only the press is sent. The text is a small j, while the map holds the key as capital 'J'.
    QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_J, "j", {});
    EXPECT_EQ(D().Keys().Key(TGameCommand::Fallen), 'J');
    EXPECT_EQ(D().Buttons().Button(TGameCommand::Fallen), TPadButton::Paddle1);
    EXPECT_EQ(PadCell(TGameCommand::Fallen), QStringLiteral("Paddel 1"));
    // The button freed is free for another command.
    ClickCommand(TGameCommand::Pause);
    // B was the button of Fallen until Paddle1 replaced it. Were it still counted as taken, this
    // choice would be refused and Pause would keep its old button.
    D().PadButtonChosen(TPadButton::B);
    EXPECT_EQ(D().Buttons().Button(TGameCommand::Pause), TPadButton::B);
}

TEST_F(GamepadKeyDialogTest, ATakenButtonBackAndGuideAreRefusedAndNamedAndChangeNothing) {
    struct Row {
        const char* name;
        TPadButton button;
        const char* message;
    };
    // X and RT are refused because another command holds them in the built-in map, and the message
    // names that command. Back and Guide are refused for what they are, with a message of their
    // own.
    const Row rows[] = {
        {"Taken", TPadButton::X, "X ist schon belegt: um die x-Achse vor."},
        {"TakenTrigger", TPadButton::RightTrigger, "RT ist schon belegt: um die z-Achse zurück."},
        {"Back", TPadButton::Back, "Back startet ein neues Spiel und kann keinen Befehl bekommen."},
        {"Guide", TPadButton::Guide, "Guide gehört dem System und kann keinen Befehl bekommen."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fallen waits anew in each pass, since a refusal ends the wait too. As a refusal changes
        // nothing, every pass starts from the built-in map.
        ClickCommand(TGameCommand::Fallen);
        D().PadButtonChosen(row.button);
        EXPECT_EQ(D().WaitingRow, -1);
        EXPECT_EQ(D().Meldung->text(), QString::fromUtf8(row.message));
        EXPECT_EQ(D().Buttons(), TPadMap::Builtin());
        EXPECT_EQ(PadCell(TGameCommand::Fallen), QStringLiteral("B"));
    }
    ClickCommand(TGameCommand::Fallen);
    D().PadButtonChosen(TPadButton::B); // its own button: no refusal
    EXPECT_EQ(D().Buttons(), TPadMap::Builtin());
    // The refusal left from the last pass must give way to the general prompt; only a part of its
    // wording is looked for.
    EXPECT_NE(D().Meldung->text().indexOf(QStringLiteral("Befehl anklicken")), -1);
}

TEST_F(GamepadKeyDialogTest, StandardBringsBackTheBuiltInKeysAndButtons) {
    // The dialog is opened with a map that already differs from the built-in one. This tells a
    // return to the built-in buttons from a mere return to those the dialog was opened with.
    TPadMap chosen = TPadMap::Builtin();
    chosen.SetButton(TGameCommand::Links, TPadButton::Paddle4);
    // Without this, the assignment in Open would build the new dialog while the old one is still
    // shown.
    Dialog.reset();
    Open(chosen);
    EXPECT_EQ(PadCell(TGameCommand::Links), QStringLiteral("Paddel 4"));
    // A key is offered as well, so that Standard has to answer for both maps and not only for the
    // buttons.
    ClickCommand(TGameCommand::Rechts);
    QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_K, "k", {});
    QTest::mouseClick(D().StandardButton, Qt::LeftButton);
    EXPECT_EQ(D().Buttons(), TPadMap::Builtin());
    EXPECT_EQ(D().Keys(), TKeyMap::Builtin());
    EXPECT_EQ(PadCell(TGameCommand::Links), QStringLiteral("D-Pad links"));
}

// At the design size, and at 96 dpi (the design sizes times 0.8), where the fonts round
// otherwise.
TEST_F(GamepadKeyDialogTest, EveryButtonsAndCommandsNameFitsItsColumnAndTheListFitsTheDialog) {
    for (const double scale : {1.0, 0.8}) {
        SCOPED_TRACE(scale);
        TTastenDialog dialog(TKeyMap::Builtin(), TPadMap::Builtin(), scale);
        dialog.show();
        // Being exposed is enough here: only sizes and places are read and no key is sent, so the
        // dialog need not be active.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QTableWidget& list = *dialog.Liste;
        // The measure is taken from the list's own font, which belongs to the scale of this pass.
        const QFontMetrics metrics(list.font());
        auto fits = [&](int column, const char* utf8) {
            const QString text = QString::fromUtf8(utf8);
            SCOPED_TRACE(text.toStdString());
            // The cell's own margins take a few pixels of the column.
            EXPECT_LT(metrics.horizontalAdvance(text) + 8, list.columnWidth(column));
        };
        // Buttons outside the built-in map are measured too, as a command may be given one of them
        // later.
        for (size_t i = 0; i < PadButtonCount; ++i)
            fits(TTastenDialog::PadColumn, PadButtonCaption(TPadButton(i)));
        for (size_t i = 0; i < GameCommandCount; ++i) {
            fits(0, CommandCaption(TGameCommand(i)));
            fits(TTastenDialog::KeyColumn,
                 KeyCaption(TKeyMap::Builtin().Key(TGameCommand(i))).c_str());
        }
        // The last cell of the last row bounds the table at the right and at the bottom. If it
        // lies inside the viewport of the unscrolled list, no row or column needs scrolling.
        const QRect last =
            list.visualItemRect(list.item(int(GameCommandCount) - 1, TTastenDialog::PadColumn));
        EXPECT_LE(last.right(), list.viewport()->width());
        EXPECT_LE(last.bottom(), list.viewport()->height()) << "no row hidden";
        // A list reaching further down would cover the line in which prompts and refusals are
        // shown.
        EXPECT_LE(list.geometry().bottom(), dialog.Meldung->geometry().top());
    }
}

} // namespace
