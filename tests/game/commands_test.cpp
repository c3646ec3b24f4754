// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that open the auxiliary windows or touch the player's files, driven through the
// real menu items: saving and reading the settings, the DOS import, the highscore table and its
// clearing, the end of a rated game, the colour dialog, the help and the About window.
#include "FormFixture.h"

#include "storage/HighscoreFile.h"
#include "windows/FarbenDialog.h"
#include "windows/HelpWindow.h"
#include "windows/Highscore.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTimer>

#include <tuple>
#include <vector>

namespace {

// A file that cannot be opened gives an empty array, just as an empty one does, so a missing file
// shows up as a failed comparison of content or size in the caller.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion ends only this helper: the calling test is marked as failed but goes on. The file
// is closed when `f` goes out of scope, so the bytes are on disk for whatever reads them next.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Positions count from 0, and -1 means that no item is checked. The search stops at the first
// checked item, so it does not show that the others are unchecked.
int CheckedPosition(const auto& items) {
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

// Red sits in the low byte and blue in the third: 0x00123456 becomes red 0x56, green 0x34, blue
// 0x12. The top byte is ignored.
QColor Colour(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A DOS settings file with format byte 1: 4 x 6 x 10, level 3, medium set, preview on, error
// display off, sound off, rating on, difficulty 2, animation off, and colour value i * 0x010101
// for depth i.
QByteArray DosFileBytes() {
    QByteArray b;
    // The width is the byte at index 2, the one the refusal test overwrites, so the order of these
    // values must stay as it is.
    for (int v : {1, 2, 4, 6, 10, 3, 1, 0, 0, 1}) b.append(static_cast<char>(v));
    for (int i = 0; i < 18; ++i) b.append(static_cast<char>(i % 16));
    b.append(static_cast<char>(2)); // difficulty
    b.append(static_cast<char>(0)); // animation
    b.append(static_cast<char>(0)); // not used
    for (uint32_t i = 1; i <= 18; ++i) {
        const uint32_t c = i * 0x010101u;
        // Each colour takes four bytes, lowest first: for i = 5 they are 05 05 05 00, which the
        // import test expects back as 0x050505 on depth panel 5.
        for (int k = 0; k < 4; ++k) b.append(static_cast<char>((c >> (8 * k)) & 0xFF));
    }
    return b;
}

class CommandsTest : public FormTest {
protected:
    QString File(const char* name) const { return Folder.path() + "/" + name; }
};

// ---- the settings file ----

TEST_F(CommandsTest, SavingWritesTheSettingsAndLeavesTheGameAlone) {
    C().NewGame();
    C().SetCounter(TCounter::Punkte, 77);
    const int interval = C().Timer1().Interval();
    // Starting the new game resets the score, which is why 77 is set again before saving.
    // Otherwise the check below could not tell a save that keeps the score from one that clears
    // it.
    MainItems(F(), TChoiceMenu::Breite)[1]->trigger(); // width 4: a new game
    C().SetCounter(TCounter::Punkte, 77);
    M().Einstellungenspeichern1->trigger();
    // The text is compared as raw bytes: \xF6 is the one-byte "ö" of Windows-1252, and lines end
    // in CR LF. Under Farben each colour is eight hex digits, joined without separators.
    const QByteArray ini = ReadAll(File("3DKavorn.ini"));
    EXPECT_TRUE(ini.startsWith("[Einstellungen]\r\nBreite=4\r\nH\xF6he=5\r\n"))
        << ini.toStdString();
    EXPECT_TRUE(ini.contains("Farben=00FF00FF008000FF00800080"));
    EXPECT_EQ(C().Punkte(), 77);
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(C().Timer1().Interval(), interval);
    EXPECT_TRUE(Notices.isEmpty());
}

TEST_F(CommandsTest, AFailedSaveNamesTheFileAndKeepsTheSettings) {
    ASSERT_TRUE(QDir(Folder.path()).mkdir("3DKavorn.ini")); // a folder where the file should be
    // The field is set directly, not through a menu, so 6 exists only in memory: a failed save
    // that reloaded or reset the settings would lose it.
    C().Settings.Breite = 6;
    M().Einstellungenspeichern1->trigger();
    ASSERT_EQ(Notices.size(), 1);
    EXPECT_TRUE(Notices[0].startsWith("Kann nicht nach " + Folder.path()));
    EXPECT_TRUE(Notices[0].endsWith("3DKavorn.ini schreiben."));
    EXPECT_EQ(C().Settings.Breite, 6);
}

TEST_F(CommandsTest, StartUpReadsTheSavedSettingsIntoMenusGaugeAndPit) {
    // File name and section differ in case from what the game writes, so both must be found
    // regardless of case. The height is left out and keeps its default of 5, as the "3x5x8" below
    // shows.
    WriteAll(File("3DKAVORN.INI"), "[einstellungen]\r\nBreite=3\r\nTiefe=8\r\nVorschau=1\r\n"
                                   "Farben=00123456\r\n");
    TFormEnvironment env;
    env.ProgramDir = Folder.path() + "/";
    env.Clock = &Clock;
    // The fixture's own window was made before this file existed, so a second one on the same
    // folder is needed to see a start that reads it.
    TSpielFlaeche_Form again(env);
    EXPECT_EQ(again.Parts().Cycle.Settings.Breite, 3);
    EXPECT_EQ(again.Parts().Cycle.Settings.Tiefe, 8);
    // Menu positions are offsets from the smallest choice: width 3 is item 0, and depth 8 is item
    // 2.
    EXPECT_EQ(CheckedPosition(MainItems(again, TChoiceMenu::Breite)), 0);
    EXPECT_EQ(CheckedPosition(PopupItems(again, TChoiceMenu::Tiefe)), 2);
    EXPECT_TRUE(again.Parts().Widgets.Menus->mVorschauen->isChecked());
    EXPECT_EQ(again.Parts().Widgets.DatenText->text(), "3x5x8");
    EXPECT_EQ(again.Parts().Cycle.Settings.DepthColours[1], 0x00123456u);
    EXPECT_EQ(again.Parts().Widgets.DepthPanels[1]->palette().color(QPalette::Window),
              Colour(0x00123456));
    EXPECT_EQ(again.Parts().Cycle.Pit().Breite, 3);
}

// The start shows the saved start level and the best score of the table of the saved pit, not
// of the pit turned on its side (3 x 5 and 5 x 3 are two tables).
TEST_F(CommandsTest, StartUpShowsTheSavedLevelAndTheRecordOfThePitsOwnTable) {
    WriteAll(File("3DKavorn.ini"), "[Einstellungen]\r\nBreite=3\r\nH\xF6he=5\r\nLevel=4\r\n");
    QByteArray dat("3D\r");
    const int32_t blockSet = TGameSettings{}.BlockSet;
    // The turned pit comes first and has the higher score, so a lookup that confuses width and
    // height would show 9999 instead of 4321.
    for (const auto& [breite, hoehe, score] : {std::tuple{5, 3, 9999}, std::tuple{3, 5, 4321}}) {
        THighscoreTable table;
        table.Key = HighscoreFile::TableKey(breite, hoehe, 12, blockSet);
        table.Row(1) = {"Anna", score, 1, 2, 2003};
        // The checksum is taken from the table's contents, so key and row must be filled in before
        // it, and it must be set before the record is written.
        table.Checksum = HighscoreFile::Checksum(table);
        const auto record = HighscoreFile::WriteTable(table);
        dat.append(reinterpret_cast<const char*>(record.data()),
                   static_cast<qsizetype>(record.size()));
    }
    WriteAll(File("Highscor.dat"), dat);
    TFormEnvironment env;
    env.ProgramDir = Folder.path() + "/";
    env.Clock = &Clock;
    TSpielFlaeche_Form again(env);
    EXPECT_EQ(again.Parts().Widgets.Rekord->text(), "4321");
    EXPECT_EQ(again.Parts().Widgets.Level_->text(), "4");
    EXPECT_EQ(again.Parts().Widgets.DatenText->text(), "3x5x12");
}

// ---- the DOS import ----

TEST_F(CommandsTest, ADosImportStartsANewGameWithTheImportedSettingsInEveryMenu) {
    WriteAll(File("CONFIG.DAT"), DosFileBytes());
    DosFile = File("CONFIG.DAT");
    C().NewGame();
    // The score of 500 marks the old game; finding 0 after the import shows that a new one was
    // started.
    C().SetCounter(TCounter::Punkte, 500);
    M().DosLaden->trigger();
    ASSERT_TRUE(Notices.isEmpty()) << Notices.join("|").toStdString();
    EXPECT_EQ(C().Settings.Breite, 4);
    EXPECT_EQ(C().Settings.Hoehe, 6);
    EXPECT_EQ(C().Settings.Tiefe, 10);
    EXPECT_EQ(C().Settings.BlockSet, 1);
    for (const auto& items :
         {MainItems(F(), TChoiceMenu::Breite), PopupItems(F(), TChoiceMenu::Breite)})
        EXPECT_EQ(CheckedPosition(items), 1);
    // Main and popup menus are both sampled, because each has its own actions that must follow the
    // imported settings. Height 6 is item 3 and depth 10 is item 4.
    EXPECT_EQ(CheckedPosition(MainItems(F(), TChoiceMenu::Hoehe)), 3);
    EXPECT_EQ(CheckedPosition(PopupItems(F(), TChoiceMenu::Tiefe)), 4);
    EXPECT_EQ(CheckedPosition(MainItems(F(), TChoiceMenu::Level)), 3);
    EXPECT_EQ(CheckedPosition(PopupItems(F(), TChoiceMenu::Set)), 1);
    EXPECT_EQ(CheckedPosition(MainItems(F(), TChoiceMenu::Schwierigkeit)), 2);
    EXPECT_TRUE(M().mVorschauen->isChecked());
    EXPECT_FALSE(M().mTon->isChecked());
    EXPECT_FALSE(M().Animation1->isChecked());
    EXPECT_TRUE(
        MainItems(F(), TChoiceMenu::Schwierigkeit)[7]->isEnabled()); // 10 - 2 for the medium set
    EXPECT_FALSE(MainItems(F(), TChoiceMenu::Schwierigkeit)[8]->isEnabled());
    EXPECT_EQ(W().DepthPanels[5]->palette().color(QPalette::Window), Colour(0x050505));
    EXPECT_EQ(W().DatenText->text(), "4x6x10");
    EXPECT_EQ(C().Punkte(), 0);
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(W().Level_->text(), "3");
}

TEST_F(CommandsTest, ADosImportBeforeTheFirstGameStartsOne) {
    WriteAll(File("config.dat"), DosFileBytes());
    DosFile = File("config.dat");
    M().DosLaden->trigger();
    EXPECT_TRUE(C().GameStarted());
    EXPECT_TRUE(C().Timer1().Enabled());
}

TEST_F(CommandsTest, CancellingTheImportLetsTheGameGoOnUnchanged) {
    C().NewGame();
    C().SetCounter(TCounter::Punkte, 500);
    // The clock goes from 1000 to 5000 before the dialog opens. A TickStart of 5000 afterwards
    // shows that the fall is timed afresh from the return, so time spent in the dialog does not
    // count.
    Clock.Advance(4000);
    M().DosLaden->trigger(); // DosFile empty: cancelled
    EXPECT_EQ(C().Punkte(), 500);
    EXPECT_EQ(C().Settings.Breite, 5);
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(C().TickStart(), Clock.Now);
    EXPECT_TRUE(Notices.isEmpty());
}

// One bad value must reject the whole file before any of it is applied: width and score both stay,
// and the running game goes on.
TEST_F(CommandsTest, ARefusedDosFileIsReportedAndChangesNothing) {
    QByteArray bytes = DosFileBytes();
    bytes[2] = 9; // width 9
    WriteAll(File("config.dat"), bytes);
    DosFile = File("config.dat");
    C().NewGame();
    C().SetCounter(TCounter::Punkte, 500);
    M().DosLaden->trigger();
    EXPECT_EQ(Notices, QStringList{"Falsche oder fehlerhafte Datei!"});
    EXPECT_EQ(C().Settings.Breite, 5);
    EXPECT_EQ(C().Punkte(), 500);
    EXPECT_TRUE(C().Timer1().Enabled());
}

// ---- the highscore table ----

TEST_F(CommandsTest, TheTableShownDuringAGameHoldsThePieceAndItFallsAgainAfterwards) {
    C().NewGame();
    bool runningWhileShown = true, shown = false;
    // The menu item returns only once the table is closed, so the check is queued beforehand and
    // runs in the event loop inside that call. Queued after it, nothing would close the window.
    QTimer::singleShot(0, [&] {
        shown = Highscore()->isVisible();
        // Both the game's timer and the window's Qt timer must stand still. The flag starts as
        // true, so the test also fails if this callback never runs.
        runningWhileShown = C().Timer1().Enabled() || Timer1().isActive();
        Highscore()->close();
    });
    Clock.Advance(2000);
    M().Highscore1->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(runningWhileShown);
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_TRUE(Timer1().isActive());
    EXPECT_EQ(C().TickStart(), Clock.Now);
}

// A finished rated game whose score enters the table, with the name typed and confirmed.
class RatedGameTest : public CommandsTest {};

TEST_F(RatedGameTest, AGoodResultAsksForTheNameAndTheNameReachesTheFileInWindows1252) {
    EndTheGameWith(1234);
    EXPECT_FALSE(F().isEnabled());
    EXPECT_TRUE(Highscore()->isVisible());
    ASSERT_TRUE(Highscore()->Eingabe->isVisible());
    // Unlike the table opened from the menu, this one does not block the call that shows it: the
    // main window is merely disabled, so the test can type straight away.
    Highscore()->Eingabe->setText(QStringLiteral("Jürgen"));
    Highscore()->EingabeKeyPress(13);
    EXPECT_EQ(Notices, QStringList{"Highscore wurde angelegt"});
    const QByteArray file = ReadAll(File("Highscor.dat"));
    // The file is a 3-byte header followed by 344 bytes for each table, here a single one.
    ASSERT_EQ(file.size(), 3 + 344);
    // A length byte precedes the name. "Jürgen" counts 6 because "ü" is the single byte FC in
    // Windows-1252; in UTF-8 it would take two.
    EXPECT_EQ(file.mid(7, 7), QByteArray("\x06J\xFCrgen", 7)); // row 1's name
    Highscore()->close();
    EXPECT_TRUE(F().isEnabled());
    C().NewGame();
    EXPECT_EQ(W().Rekord->text(), "1234");
}

TEST_F(RatedGameTest, WithoutRatingNoNameIsAsked) {
    // Rating is on by default, so a single trigger switches it off.
    M().mWertung->trigger();
    EndTheGameWith(1234);
    EXPECT_TRUE(F().isEnabled());
    EXPECT_FALSE(Highscore()->isVisible());
}

// Clearing: a table of the current pit (5x5x12, hard set) and one of another pit on disk.
class ClearingTest : public RatedGameTest {
protected:
    void SetUp() override {
        RatedGameTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Width 5 must come last: it leaves the 5x5 pit current, with 905 as its record, and puts
        // the 4x5 table first in the file, where the clearing test expects it.
        for (int32_t breite : {4, 5}) {
            C().Settings.Breite = breite;
            EndTheGameWith(900 + breite);
            Highscore()->Eingabe->setText("X");
            Highscore()->EingabeKeyPress(13);
            // Closing the table enables the main window again before the next round.
            Highscore()->close();
        }
        Before = ReadAll(File("Highscor.dat"));
        ASSERT_EQ(Before.size(), 3 + 2 * 344);
        C().NewGame();
        ASSERT_EQ(W().Rekord->text(), "905");
    }
    QByteArray Before;
};

TEST_F(ClearingTest, AnsweringNoToEitherQuestionChangesNothing) {
    // The second question may follow only a Yes to the first, so one question is expected for {No}
    // and two for {Yes, No}. Comparing with the number of answers also catches a surplus question,
    // which the fixture would quietly answer with No.
    for (const QList<bool>& answers : {QList<bool>{false}, QList<bool>{true, false}}) {
        Questions.clear();
        Answers = answers;
        M().Highscorelschen1->trigger();
        EXPECT_EQ(Questions.size(), answers.size());
        EXPECT_EQ(ReadAll(File("Highscor.dat")), Before);
        EXPECT_EQ(W().Rekord->text(), "905");
        EXPECT_TRUE(C().Timer1().Enabled());
    }
}

TEST_F(ClearingTest, TwoYesClearOnlyThisPitsTableAndShowTheEmptyRecord) {
    Answers = {true, true};
    M().Highscorelschen1->trigger();
    EXPECT_EQ(Questions, (QStringList{"Soll die Highscore wirklich gelöscht werden?",
                                      "Sind Sie ganz sicher?"}));
    EXPECT_EQ(W().Rekord->text(), "0");
    // The cleared table's record is cut out, not zeroed: the file shrinks from 691 to 347 bytes.
    // The backup keeps the file as it was before.
    EXPECT_EQ(ReadAll(File("Highscor.dat")), Before.left(3 + 344)); // the 4x5 table stays
    EXPECT_EQ(ReadAll(File("Highscor.Bak")), Before);
    EXPECT_TRUE(C().Timer1().Enabled());
}

// ---- colours, help, About ----

TEST_F(CommandsTest, TheColourDialogAppliesOkToColoursGaugeAndPitAndHoldsTheGame) {
    C().NewGame();
    bool running = true;
    // The dialog is modal, so this is queued before the menu item is triggered. The assertion
    // inside leaves only the callback, not the test.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFarbenDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        running = C().Timer1().Enabled();
        // This stands in for the colour picker, which would otherwise wait for a player.
        dialog->ChooseColour = [](uint32_t) { return std::optional<uint32_t>(0x00ABCDEF); };
        dialog->OriginalfarbenClick(); // T1 is marked
        dialog->OKButtonClick();
    });
    M().Farben->trigger();
    EXPECT_FALSE(running);
    EXPECT_EQ(C().Settings.DepthColours[1], 0x00ABCDEFu);
    // Only the marked depth may change; its neighbour keeps the default.
    EXPECT_EQ(C().Settings.DepthColours[2], DefaultDepthColours[2]);
    EXPECT_EQ(W().DepthPanels[1]->palette().color(QPalette::Window), Colour(0x00ABCDEF));
    EXPECT_TRUE(C().Timer1().Enabled());
}

TEST_F(CommandsTest, CancellingTheColourDialogAppliesNothing) {
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFarbenDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->ChooseColour = [](uint32_t) { return std::optional<uint32_t>(0x00ABCDEF); };
        // A colour is chosen before cancelling, so there is a change for the dialog to discard.
        dialog->OriginalfarbenClick();
        dialog->AbbruchButtonClick();
    });
    M().Farben->trigger();
    EXPECT_EQ(C().Settings.DepthColours, DefaultDepthColours);
}

// The help window is not modal: the menu item returns with it open, so no queued callback is
// needed and the game's timer keeps running.
TEST_F(CommandsTest, HelpOpensAtTheContentsOrAtSteuerungAndTheGameRunsOn) {
    C().NewGame();
    M().Spielanleitung->trigger();
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_TRUE(HelpWindow()->isVisible());
    EXPECT_TRUE(HelpWindow()->findChild<QTextBrowser*>()->source().fragment().isEmpty());
    M().Steuerung1->trigger();
    EXPECT_EQ(HelpWindow()->findChild<QTextBrowser*>()->source().fragment(), "Steuerung");
    EXPECT_TRUE(C().Timer1().Enabled());
}

TEST_F(CommandsTest, TheAboutWindowHoldsTheFallWhileItIsOpen) {
    C().NewGame();
    bool runningInside = true;
    // The window's dialog calls the fixture's member at the moment it is needed, so replacing the
    // function now still takes effect. The replacement must count the call itself.
    ShowAbout = [&] {
        ++AboutShown;
        runningInside = C().Timer1().Enabled();
    };
    M().ber3DKavorn->trigger();
    EXPECT_EQ(AboutShown, 1);
    EXPECT_FALSE(runningInside);
    EXPECT_TRUE(C().Timer1().Enabled());
}

// The fixture still owns the window after it is closed, so its parts can be inspected here.
TEST_F(CommandsTest, ClosingTheMainWindowShowsTheAboutWindowOnceMore) {
    C().NewGame();
    F().close();
    EXPECT_EQ(AboutShown, 1);
    EXPECT_TRUE(F().Parts().Closing);
    EXPECT_FALSE(C().Timer1().Enabled());
}

} // namespace
