// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a rated game, driven through the shown windows: the keys of play that must not
// reach the name field, every way out of the name entry and what reaches "Highscor.dat", a
// file that cannot be written, the clearing questions and the pause window closed by the
// window system.
#include "ShownFormFixture.h"
#include "support/RowName.h"

#include "game/EndSignals.h"
#include "storage/HighscoreFile.h"
#include "windows/PauseForm.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

#include <csignal>
#include <functional>

namespace {

// Ends rated games in a shown window and compares what the name entry leaves in three places: the
// field, the table window and the file in the temporary folder. A typical run calls
// EndAndOpenTheField, sends keys to Field(), and then holds TableOnDisk() against a row built by
// Row(). The file is read afresh for each comparison, so a match proves that the result was
// written and not only shown. Tests that play several games in one window raise the score or
// remove the file between rounds, so that a known row is the one to look at.
class EndOfGameTest : public ShownFormTest {
protected:
    THighscore& Table() { return *Highscore(); }
    QLineEdit& Field() { return *Highscore()->Eingabe; }
    QString DatPath() const { return Folder.path() + "/Highscor.dat"; }

    // The size is fixed at 5x5x12 while the block set is taken from the settings at the moment of
    // the call, so a test that changes the pit's size would look up the wrong table.
    int16_t Key() { return HighscoreFile::TableKey(5, 5, 12, C().Settings.BlockSet); }

    // The table of the 5x5x12 pit as the file holds it.
    THighscoreTable TableOnDisk() {
        // The key has to be set before Load, because nothing else in the call says which table is
        // wanted.
        THighscoreTable table;
        table.Key = Key();
        HighscoreFile::Load(Folder.path().toStdString(), table);
        return table;
    }

    // A row of today's date.
    THighscoreEntry Row(const std::string& name, int32_t score) {
        // The date is asked of the highscore window itself, so the expected row and the window
        // share one idea of today.
        const QDate d = Table().Today();
        return {name, score, static_cast<uint8_t>(d.day()), static_cast<uint8_t>(d.month()),
                static_cast<uint16_t>(d.year())};
    }

    // The game ends and the name field opens; the events queued meanwhile are handled.
    void EndAndOpenTheField(int32_t score) {
        // The order matters: the field must be open before the queue is emptied, so that keys
        // posted earlier arrive while it could take them. A failed ASSERT here leaves only this
        // helper, and the calling test goes on.
        EndTheGameWith(score);
        ASSERT_TRUE(Field().isVisible());
        QCoreApplication::processEvents();
    }
};

// A signal sent to this process, taken as the program takes it, and the events it brings.
void SendSignal(TSpielFlaeche_Form& form, int signal) {
    // The receiver must exist before the signal is raised, since the default action of these
    // signals would end the test process. It is local, so it serves for this one signal only.
    // raise returns after the handler has run, and processEvents then delivers what the handler
    // left for the event loop.
    TEndSignals endSignals;
    QObject::connect(&endSignals, &TEndSignals::Received, &form, [&form] { form.EndOnRequest(); });
    ASSERT_EQ(std::raise(signal), 0);
    QCoreApplication::processEvents();
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// real contents fails in both cases.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The event is built by hand because the repeat flag and the timestamp are what the name field has
// to judge by. sendEvent delivers at once and does not take ownership, so the event can live on
// the stack.
void SendKey(QWidget* to, int key, const QString& text, bool autoRepeat, quint64 time = 0,
             QEvent::Type type = QEvent::KeyPress) {
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(to, &event);
}

// ---- keys of play and the name field ----

struct StaleKeysCase {
    // Goes into SCOPED_TRACE, so a failure inside the loop tells which row it belongs to.
    const char* name;
    // Keys of play: queued for the main window before the game ends, or reaching the field
    // after it appeared.
    std::function<void(QWidget* mainWindowFocus)> before;
    // Called in every row with the open field, so a row without such keys needs a function that
    // does nothing; an empty std::function would throw.
    std::function<void(QWidget* field)> after;
};

// Each row goes through the same game end: stale keys first, then the name "Anna" typed freshly.
// The second half shows that the field refuses only the old keys and still takes new ones.
TEST_F(EndOfGameTest, KeysPressedBeforeTheNameFieldAppearedTypeNothingIntoIt) {
    auto queue = [](QWidget* to, int key, const QString& text) {
        // postEvent owns the event and deletes it after delivery, hence the new. The key waits in
        // the queue until EndAndOpenTheField handles events, by which time the name field is open.
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    };
    auto none = [](QWidget*) {};
    const StaleKeysCase rows[] = {
        {"space, p, e and enter queued as the game ended",
         [&](QWidget* mainWindowFocus) {
             queue(mainWindowFocus, Qt::Key_Space, " ");
             queue(mainWindowFocus, Qt::Key_P, "p");
             queue(mainWindowFocus, Qt::Key_E, "e");
             queue(mainWindowFocus, Qt::Key_Return, "\r");
         },
         none},
        {"space held down, repeating", none,
         [](QWidget* field) {
             // There are only repeats and no first press, as when the key went down before the
             // field appeared.
             for (int i = 0; i < 30; ++i) SendKey(field, Qt::Key_Space, " ", true);
         }},
        {"space held down, repeating as a release and a press at one moment", none,
         [](QWidget* field) {
             // From 5000 to 5990 in steps of 33, which makes 31 pairs. Release and press carry the
             // same timestamp and no repeat flag, so only the equal times tell a held key from
             // quick typing.
             for (quint64 t = 5000; t < 6000; t += 33) {
                 SendKey(field, Qt::Key_Space, " ", false, t, QEvent::KeyRelease);
                 SendKey(field, Qt::Key_Space, " ", false, t);
             }
         }},
        {"enter held down, repeating", none,
         [](QWidget* field) { SendKey(field, Qt::Key_Return, "\r", true); }},
    };
    int32_t score = 100;
    for (const StaleKeysCase& row : rows) {
        SCOPED_TRACE(row.name);
        score += 100; // each result takes row 1
        // The focus widget is taken while the game still runs; after the end the keys would be
        // aimed at another window.
        row.before(Form->focusWidget());
        EndAndOpenTheField(score);
        row.after(&Field());
        EXPECT_EQ(Field().text(), "");
        // A stale Enter must not have taken the empty name. If it had, the typing below would have
        // no open entry to go to, so the row stops here.
        ASSERT_TRUE(Table().EntryOpen());
        QTest::keyClicks(&Field(), "Anna");
        QTest::keyClick(&Field(), Qt::Key_Return);
        EXPECT_EQ(TableOnDisk().Row(1), Row("Anna", score));
        // The table stays on show after the name is taken and has to be closed before the next
        // game is played.
        Table().close();
    }
}

TEST_F(EndOfGameTest, KeysPressedAfterTheFieldAppearedTypeButANameNeverStartsWithABlank) {
    // Hides the fixture's Row() inside this test. TableOnDisk().Row(1) is a member of the table
    // and is not affected.
    struct Row {
        const char* typed;
        const char* shown; // what the field holds
        // May differ from the shown text: "Anna Lena " keeps its trailing blank in the field, but
        // the blank is gone from the stored name.
        std::string stored;
    };
    const Row rows[] = {
        {"  Anna Lena ", "Anna Lena ", "Anna Lena"},
        {"   ", "", ""},
        {"pe", "pe", "pe"},
    };
    int32_t score = 100;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        score += 100;
        EndAndOpenTheField(score);
        QTest::keyClicks(&Field(), row.typed);
        EXPECT_EQ(Field().text(), row.shown);
        // A key that went down here may repeat.
        QTest::keyPress(&Field(), Qt::Key_X);
        // The press above had no release, so this repeat belongs to a key that went down in the
        // field. It types, unlike the repeats of a key held since the game: "pe" becomes "pexx".
        SendKey(&Field(), Qt::Key_X, "x", true);
        EXPECT_EQ(Field().text(), QString(row.shown) + "xx");
        // Two steps back remove both x, so that the row's own text is what Enter stores.
        QTest::keyClick(&Field(), Qt::Key_Backspace);
        QTest::keyClick(&Field(), Qt::Key_Backspace);
        Clock.Advance(500); // an empty name is taken once the field has stood half a second
        QTest::keyClick(&Field(), Qt::Key_Return);
        EXPECT_EQ(TableOnDisk().Row(1).Name, row.stored);
        // Column 2 of the table window holds the name, which must be the trimmed one as in the
        // file.
        EXPECT_EQ(Table().Eintrag(1, 2)->text(), QString::fromStdString(row.stored));
        Table().close();
    }
}

// ---- every way out of the name entry ----

struct WayOutCase {
    const char* name;
    std::function<void(TSpielFlaeche_Form&)> leave;
    // True where the way out also closes the main window. It decides both whether that window is
    // still visible and whether the about window was shown.
    bool gameEnds;

    // Without this GoogleTest would print the raw bytes of the case, function object included.
    friend void PrintTo(const WayOutCase& c, std::ostream* os) { *os << c.name; }
};

class WayOut : public EndOfGameTest, public ::testing::WithParamInterface<WayOutCase> {};

// The row is checked twice, once before a name is typed and once after leaving, so the result must
// be stored at the end of the game and its name filled in later.
TEST_P(WayOut, KeepsTheResultWithTheNameTypedSoFar) {
    EndAndOpenTheField(4711);
    // On disk from the end of the game on: a kill now would lose only the name.
    EXPECT_EQ(TableOnDisk().Row(1), Row("", 4711));
    QTest::keyClicks(&Field(), "Xy");
    GetParam().leave(F());
    // Closing through the window system or by a signal may need the event loop before its effects
    // show.
    QCoreApplication::processEvents();
    // Still row 1 with the same score: the name completes the stored row and does not push it down
    // with a second one.
    EXPECT_EQ(TableOnDisk().Row(1), Row("Xy", 4711));
    EXPECT_FALSE(Table().EntryOpen());
    // The whole list is compared, so a repeated notice or a message about a failed write would
    // fail here too.
    EXPECT_EQ(Notices, QStringList{"Highscore wurde angelegt"});
    EXPECT_EQ(AboutShown, GetParam().gameEnds ? 1 : 0);
    EXPECT_EQ(F().isVisible(), !GetParam().gameEnds);
    // Some ways out close the table and others leave it on show with the name entered. The main
    // window must be usable again in both cases once the table is gone.
    if (Table().isVisible()) Table().close();
    EXPECT_TRUE(F().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    NameEntry, WayOut,
    ::testing::Values(
        WayOutCase{"Enter",
                   [](TSpielFlaeche_Form& f) {
                       // The cases are built outside any fixture, so they reach the field through
                       // the form they are given instead of through Field().
                       QTest::keyClick(f.Parts().Widgets.Highscore->Eingabe, Qt::Key_Return);
                   },
                   false},
        WayOutCase{"Esc",
                   [](TSpielFlaeche_Form& f) {
                       QTest::keyClick(f.Parts().Widgets.Highscore->Eingabe, Qt::Key_Escape);
                   },
                   false},
        WayOutCase{
            "TableCloseBox",
            [](TSpielFlaeche_Form& f) { f.Parts().Widgets.Highscore->windowHandle()->close(); },
            false},
        WayOutCase{"TableRightButton",
                   [](TSpielFlaeche_Form& f) {
                       // The point is in the table window's own coordinates.
                       QTest::mouseClick(f.Parts().Widgets.Highscore, Qt::RightButton, {},
                                         QPoint(5, 400));
                   },
                   false},
        WayOutCase{"MainCloseBox", [](TSpielFlaeche_Form& f) { f.windowHandle()->close(); }, true},
        WayOutCase{"Ende", [](TSpielFlaeche_Form& f) { f.Parts().Widgets.Menus->Ende1->trigger(); },
                   true},
        WayOutCase{"SessionEnds",
                   [](TSpielFlaeche_Form& f) { f.Parts().Widgets.Highscore->ConfirmEntry(); },
                   false},
        WayOutCase{"AltX",
                   [](TSpielFlaeche_Form& f) {
                       // Sent to the field, which has the focus during the entry. The key must end
                       // the game and add no x, since the stored name is expected to be "Xy".
                       QTest::keyClick(f.Parts().Widgets.Highscore->Eingabe, Qt::Key_X,
                                       Qt::AltModifier);
                   },
                   true},
        // What the window manager's Alt+F4 does: the table closes, the game stays.
        WayOutCase{"AltF4",
                   [](TSpielFlaeche_Form& f) {
                       QTest::keyClick(f.Parts().Widgets.Highscore->Eingabe, Qt::Key_F4,
                                       Qt::AltModifier);
                   },
                   false},
        WayOutCase{"Sigterm", [](TSpielFlaeche_Form& f) { SendSignal(f, SIGTERM); }, true},
        WayOutCase{"Sighup", [](TSpielFlaeche_Form& f) { SendSignal(f, SIGHUP); }, true},
        WayOutCase{"Sigint", [](TSpielFlaeche_Form& f) { SendSignal(f, SIGINT); }, true}),
    RowName);

TEST_F(EndOfGameTest, TheDisabledMainWindowLeadsBackToTheNameField) {
    EndAndOpenTheField(50);
    ASSERT_FALSE(F().isEnabled());
    Form->activateWindow(); // a click on it
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &Table());
    EXPECT_TRUE(Field().hasFocus());
    // The keys go to whatever widget has the focus, not to Field() directly, so the text below
    // proves that the focus really came back.
    QTest::keyClicks(QApplication::focusWidget(), "Zoe");
    EXPECT_EQ(Field().text(), "Zoe");
}

// ---- a file that cannot be written ----

struct UnwritableCase {
    const char* name;
    // Both get the fixture's folder. The rows share it, so mendFolder has to undo all that
    // breakFolder did.
    std::function<void(const QString&folder)> breakFolder, mendFolder;
};

// Each row plays two games: in the first every store fails, and in the second the store works and
// must carry the result of the first along.
TEST_F(EndOfGameTest, AResultThatCannotBeWrittenIsToldAndGoesWithTheNextStore) {
    const QString folder = Folder.path();
    const UnwritableCase rows[] = {
        {"a folder where the file belongs",
         [](const QString& f) { ASSERT_TRUE(QDir(f).mkpath("Highscor.dat/inside")); },
         [](const QString& f) { ASSERT_TRUE(QDir(f + "/Highscor.dat").removeRecursively()); }},
        {"a data folder that cannot be made (its parent is a plain file)",
         [](const QString& f) {
             // Opening for writing creates the file, which closes when the function returns. With
             // a plain file of that name in the way, no folder "plain/data" can be made below it.
             QFile plain(f + "/plain");
             ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
         },
         [](const QString& f) { ASSERT_TRUE(QFile::remove(f + "/plain")); }},
    };
    for (const UnwritableCase& row : rows) {
        SCOPED_TRACE(row.name);
        // The data folder is chosen by the word "plain" in the row's name, so rewording a name can
        // change what the row checks.
        const bool inPlain = std::string(row.name).find("plain") != std::string::npos;
        const QString data = inPlain ? folder + "/plain/data" : folder;
        // Redirects the game's files for this row. DatPath() and TableOnDisk() still point to the
        // fixture's folder, which is why the file is read by its full path below.
        F().Parts().Host.ProgramDir = data + "/";
        Notices.clear();
        row.breakFolder(folder);
        EndAndOpenTheField(700);
        QTest::keyClicks(&Field(), "Anna");
        QTest::keyClick(&Field(), Qt::Key_Return);
        // One notice for the whole ending, although the result is due to be stored both at the end
        // of the game and when the name is entered.
        EXPECT_EQ(Notices, QStringList{"Kann nicht nach " + data + "/Highscor.dat schreiben."});
        EXPECT_EQ(Table().Eintrag(1, 2)->text(), "Anna");
        Table().close();
        EXPECT_TRUE(F().isEnabled());

        // The next game still has the result; the next store that succeeds writes both.
        row.mendFolder(folder);
        C().NewGame();
        // Nothing has reached the disk yet, so the record of 700 can only come from the table held
        // in memory.
        EXPECT_EQ(W().Rekord->text(), "700");
        EndAndOpenTheField(300);
        QTest::keyClicks(&Field(), "Bert");
        QTest::keyClick(&Field(), Qt::Key_Return);
        Table().close();
        THighscoreTable expected;
        expected.Key = Key();
        expected.Row(1) = Row("Anna", 700);
        expected.Row(2) = Row("Bert", 300);
        // Taken after the key and both rows are set, because it is computed from the table, and
        // before WriteTable, which puts it into the record.
        expected.Checksum = HighscoreFile::Checksum(expected);
        const auto record = HighscoreFile::WriteTable(expected);
        // Byte for byte the three characters "3D\r" and one record. A second table or a leftover
        // of the failed attempts would make the file longer.
        EXPECT_EQ(ReadAll(data + "/Highscor.dat"),
                  QByteArray("3D\r") + QByteArray(reinterpret_cast<const char*>(record.data()),
                                                  static_cast<qsizetype>(record.size())));
        // The next row must start without a stored table.
        ASSERT_TRUE(QFile::remove(data + "/Highscor.dat"));
        ASSERT_TRUE(inPlain || QDir(folder).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(EndOfGameTest, AClearThatCannotBeWrittenIsToldAndKeepsTableAndFile) {
    EndAndOpenTheField(900);
    QTest::keyClicks(&Field(), "Ida");
    QTest::keyClick(&Field(), Qt::Key_Return);
    Table().close();
    // Taken after a real entry was stored, so "unchanged" below means a file with Ida's row in it.
    const QByteArray before = ReadAll(DatPath());
    ASSERT_TRUE(QDir(Folder.path()).mkpath("Highscor.Bak/inside")); // the backup cannot go
    C().NewGame();
    Notices.clear();
    // Yes to both questions, so that the clearing is truly attempted and fails at the file, not at
    // the player's answer.
    Answers = {true, true};
    M().Highscorelschen1->trigger();
    // The notice names the table file, although it is the backup's place that is blocked.
    EXPECT_EQ(Notices, QStringList{"Kann nicht nach " + DatPath() + " schreiben."});
    EXPECT_EQ(ReadAll(DatPath()), before);
    EXPECT_EQ(W().Rekord->text(), "900");
    EXPECT_EQ(Table().Eintrag(1, 2)->text(), "Ida");
    EXPECT_TRUE(C().Timer1().Enabled());
}

// ---- the game held under questions and notices ----

TEST_F(EndOfGameTest, TheClearingQuestionsHoldTheGameWhichGoesOnWithAFreshInterval) {
    // No at once, yes and then no, and yes twice: every way through the two questions.
    const QList<QList<bool>> answers = {{false}, {true, false}, {true, true}};
    for (const QList<bool>& row : answers) {
        // Gives 10, 20 and 21 for the three rows: the number of answers as the tens, the last
        // answer as the unit.
        SCOPED_TRACE(row.size() * 10 + row.last());
        C().NewGame();
        QList<bool> runningAtQuestion;
        AskYesNo = [&](const QString&) {
            // Looks at both the game's own timer state and the toolkit's timer, since either one
            // still running would let the piece fall under the question.
            runningAtQuestion << (C().Timer1().Enabled() || Timer1().isActive());
            // A tick that was due would end the game here, under the question.
            Clock.Advance(10000);
            // The list has just grown by one, so its size less one is the index of this question.
            // A question beyond the row's answers gets a no instead of reading past the end.
            return runningAtQuestion.size() <= row.size() && row[runningAtQuestion.size() - 1];
        };
        M().Highscorelschen1->trigger();
        // Checks two things at once: as many questions were asked as the row has answers, and the
        // game stood still at each.
        EXPECT_EQ(runningAtQuestion, QList<bool>(row.size(), false));
        EXPECT_TRUE(C().Timer1().Enabled());
        EXPECT_TRUE(Timer1().isActive());
        // Each question moved the clock on by 10 seconds. The interval starts anew at the present
        // time, so none of that counts towards the next fall.
        EXPECT_EQ(C().TickStart(), Clock.Now);
    }
}

TEST_F(EndOfGameTest, AFailedSaveOfTheSettingsHoldsTheGameWhileItIsTold) {
    // A folder in the place of the settings file makes the save fail.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("3DKavorn.ini"));
    C().NewGame();
    // Starts as true, so the false expected below can only have been set while the notice was
    // shown.
    bool runningAtNotice = true;
    ShowNotice = [&](const QString& text, bool) {
        // The replaced handler has to collect the text itself, as the count of notices is checked
        // afterwards.
        Notices << text;
        runningAtNotice = C().Timer1().Enabled() || Timer1().isActive();
        Clock.Advance(10000);
    };
    M().Einstellungenspeichern1->trigger();
    ASSERT_EQ(Notices.size(), 1);
    EXPECT_FALSE(runningAtNotice);
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(C().TickStart(), Clock.Now);
}

// ---- the pause window closed by the window system ----

TEST_F(EndOfGameTest, APauseWindowClosedByTheWindowSystemLetsTheGameGoOn) {
    FallingCubeAt(3, 3);
    QTest::keyClick(Form.get(), 'p');
    ASSERT_TRUE(PauseForm()->isVisible());
    ASSERT_TRUE(C().Paused());
    Clock.Advance(3000);
    // Closes the native window and not the widget, the way a request from the window system
    // arrives.
    PauseForm()->windowHandle()->close(); // its close box
    QCoreApplication::processEvents();
    EXPECT_FALSE(PauseForm()->isVisible());
    EXPECT_FALSE(C().Paused());
    EXPECT_FALSE(M().Pause1->isChecked());
    EXPECT_TRUE(Timer1().isActive());
    // The 3 seconds of the pause are not charged to the falling piece.
    EXPECT_EQ(C().TickStart(), Clock.Now);
}

} // namespace
