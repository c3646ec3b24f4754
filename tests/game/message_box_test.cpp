// SPDX-License-Identifier: GPL-3.0-or-later
// The game's messages as the player meets them: real message boxes, not stand-ins. Each box
// that appears must be answerable (enabled, over an enabled window, the modal window of the
// moment), show its text, and close with Enter, after which the game goes on.
#include "FormFixture.h"
#include "support/RowName.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// What a message box was like when it came up, and whether Enter closed it.
struct TSeenBox {
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    bool Enabled = false;
    bool OwnerEnabled = false; // the window it belongs to takes input
    bool ActiveModal = false;  // the window the toolkit lets the player answer now
    bool ClosedByEnter = false;
};

// Watches for message boxes; each one, once it is up, is looked at and answered with Enter.
// A box that Enter does not close is closed all the same, so that no test waits for ever.
class TBoxWatch : public QObject {
public:
    TBoxWatch() { qApp->installEventFilter(this); }
    ~TBoxWatch() override { qApp->removeEventFilter(this); }
    std::vector<TSeenBox> Seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this, box = QPointer<QMessageBox>(box)] { Answer(box); });
        return false;
    }

private:
    void Answer(QPointer<QMessageBox> box) {
        if (!box) return;
        TSeenBox seen;
        seen.Text = box->text();
        seen.Icon = box->icon();
        seen.Enabled = box->isEnabled();
        seen.OwnerEnabled = box->parentWidget() && box->parentWidget()->window()->isEnabled();
        seen.ActiveModal = QApplication::activeModalWidget() == box;
        const size_t index = Seen.size();
        Seen.push_back(seen);
        // Enter goes where the player's keys go: to the box's focused button.
        if (QTest::qWaitForWindowActive(box) && box)
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box.data(), Qt::Key_Return);
        QTimer::singleShot(0, this, [this, box, index] {
            // A box that closed is gone by now, or at least hidden.
            Seen[index].ClosedByEnter = !box || !box->isVisible();
            if (!box) return;
            if (box->isVisible()) box->done(QMessageBox::Ok);
        });
    }
};

// The main window with its own dialogs: no stand-in answers for the player.
class RealMessageBoxTest : public FormTest {
protected:
    void SetUp() override {
        MakeForm();
        ASSERT_FALSE(HasFatalFailure());
        C().Randomize(12345);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    THighscore& Table() { return *Highscore(); }
    QString DatPath() const { return Folder.path() + "/Highscor.dat"; }

    // The name typed and confirmed with Enter, the boxes on the way answered.
    void TypeTheName(const QString& name) {
        ASSERT_NE(Table().Eingabe, nullptr);
        ASSERT_TRUE(Table().Eingabe->isVisible());
        QTest::keyClicks(Table().Eingabe, name);
        QTest::keyClick(Table().Eingabe, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    void ExpectAnswerable(const TSeenBox& box) {
        SCOPED_TRACE(box.Text.toStdString());
        EXPECT_TRUE(box.Enabled);
        EXPECT_TRUE(box.OwnerEnabled) << "over a window that takes no input";
        EXPECT_TRUE(box.ActiveModal);
        EXPECT_TRUE(box.ClosedByEnter);
    }

    TBoxWatch Boxes;
};

TEST_F(RealMessageBoxTest, AResultThatCannotBeWrittenIsToldInABoxThePlayerCanAnswer) {
    ASSERT_TRUE(QDir(Folder.path()).mkpath("Highscor.dat/inside"));
    EndTheGameWith(700);
    QCoreApplication::processEvents();
    TypeTheName(QStringLiteral("Anna"));
    ASSERT_FALSE(Boxes.Seen.empty());
    const TSeenBox& told = Boxes.Seen.back();
    EXPECT_EQ(told.Text, "Kann nicht nach " + DatPath() + " schreiben.");
    EXPECT_EQ(told.Icon, QMessageBox::Critical);
    for (const TSeenBox& box : Boxes.Seen) ExpectAnswerable(box);
    // After the box the table window is still there to be closed, and the game is back.
    Table().close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RealMessageBoxTest, ANewHighscoreFileIsAnnouncedInABoxThePlayerCanAnswer) {
    EndTheGameWith(500);
    QCoreApplication::processEvents();
    TypeTheName(QStringLiteral("Bert"));
    ASSERT_EQ(Boxes.Seen.size(), 1u);
    EXPECT_EQ(Boxes.Seen[0].Text, QStringLiteral("Highscore wurde angelegt"));
    EXPECT_NE(Boxes.Seen[0].Icon, QMessageBox::Critical);
    ExpectAnswerable(Boxes.Seen[0]);
    EXPECT_TRUE(QFile::exists(DatPath()));
}

TEST_F(RealMessageBoxTest, AFailedSaveOfTheSettingsIsToldOverTheMainWindowAndTheGameGoesOn) {
    ASSERT_TRUE(QDir(Folder.path()).mkdir("3DKavorn.ini"));
    C().NewGame();
    M().Einstellungenspeichern1->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(Boxes.Seen.size(), 1u);
    EXPECT_EQ(Boxes.Seen[0].Text, "Kann nicht nach " + Folder.path() + "/3DKavorn.ini schreiben.");
    EXPECT_EQ(Boxes.Seen[0].Icon, QMessageBox::Critical);
    ExpectAnswerable(Boxes.Seen[0]);
    EXPECT_TRUE(Form->isEnabled());
    EXPECT_TRUE(C().Timer1().Enabled());
}

} // namespace
