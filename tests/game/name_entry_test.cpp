// SPDX-License-Identifier: GPL-3.0-or-later
// The name entry at the end of a rated game as a player meets it through the shown windows:
// the drop key tapped on through the end, Enter tapped through it, Alt with any key, the end
// of the program asked for from outside (signals, a second signal, the display gone).
#include "ShownFormFixture.h"

#include "game/EndSignals.h"
#include "storage/HighscoreFile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <csignal>
#include <functional>

// A process ended by exit() from the middle of a run, as the toolkit ends it when the display
// is lost, still holds everything it had made: the leak check of a sanitizer build has nothing to
// say about it. LeakSanitizer asks this function at the exit; elsewhere nothing calls it.
static bool ExitsMidRun = false;
extern "C" int __lsan_is_turned_off() {
    return ExitsMidRun ? 1 : 0;
}

namespace {

class NameEntryTest : public ShownFormTest {
protected:
    THighscore& Table() { return *Highscore(); }
    QLineEdit& Field() { return *Highscore()->Eingabe; }

    THighscoreTable TableOnDisk() {
        THighscoreTable table;
        table.Key = HighscoreFile::TableKey(5, 5, 12, C().Settings.BlockSet);
        HighscoreFile::Load(Folder.path().toStdString(), table);
        return table;
    }

    void EndAndOpenTheField(int32_t score) {
        EndTheGameWith(score);
        ASSERT_TRUE(Field().isVisible());
        QCoreApplication::processEvents();
    }

    // A key pressed and let go in the field at `time` (window-system milliseconds).
    void Tap(int key, const QString& text, quint64 time) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            event.setTimestamp(time + (type == QEvent::KeyRelease ? 20 : 0));
            QCoreApplication::sendEvent(&Field(), &event);
        }
    }

    // The next round of a test plays in a fresh window: the last one has ended.
    void StartAgain() {
        Form.reset();
        AboutShown = 0;
        SetUp();
    }

    // The program's signals, as main takes them.
    void Listen(TEndSignals& endSignals) {
        QObject::connect(&endSignals, &TEndSignals::Received, Form.get(),
                         [this] { F().EndOnRequest(); });
    }

    void TypeZoe() {
        QTest::keyClicks(&Field(), "Zo");
        QTest::sendKeyEvent(QTest::Click, &Field(), Qt::Key_Ediaeresis, QStringLiteral("ë"), {});
    }
};

TEST_F(NameEntryTest, TheDropKeyTappedOnThroughTheEndTypesNoBlanksAndTheNameFollows) {
    FallingCubeAt(3, 3);
    for (int i = 0; i < 5; ++i) QTest::keyClick(Form.get(), Qt::Key_Space); // play goes on
    EndAndOpenTheField(4711);
    // Every 50 ms for a second and a half after the field appeared.
    for (quint64 t = 10000; t < 11500; t += 50) Tap(Qt::Key_Space, " ", t);
    EXPECT_EQ(Field().text(), "");
    TypeZoe();
    EXPECT_EQ(Field().text(), QStringLiteral("Zoë"));
    Tap(Qt::Key_Space, " ", 12000);
    QTest::keyClicks(&Field(), "B");
    EXPECT_EQ(Field().text(), QStringLiteral("Zoë B")); // a blank inside the name stays
    QTest::keyClick(&Field(), Qt::Key_Return);
    EXPECT_EQ(TableOnDisk().Row(1).Name, "Zo\xEB B");
}

TEST_F(NameEntryTest, EnterOnTheEmptyFieldConfirmsOnlyOnceItHasStoodHalfASecond) {
    struct Row {
        const char* name;
        uint32_t after; // ms since the field appeared
        const char* typed;
        bool confirms;
    };
    const Row rows[] = {
        {"at once", 0, "", false},
        {"just before half a second", 499, "", false},
        {"at half a second", 500, "", true},
        {"long after", 60000, "", true},
        {"at once with a name typed", 0, "Al", true},
        {"the drop key's blanks are no name", 0, "   ", false},
    };
    int32_t score = 100;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        score += 100; // each result takes row 1
        EndAndOpenTheField(score);
        QTest::keyClicks(&Field(), row.typed);
        Clock.Advance(row.after);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(&Field(), key);
        EXPECT_EQ(Table().EntryOpen(), !row.confirms);
        if (row.confirms) {
            EXPECT_EQ(TableOnDisk().Row(1).Score, score);
            EXPECT_EQ(TableOnDisk().Row(1).Name, row.typed);
        } else {
            // Taken when it comes later.
            Clock.Advance(500);
            QTest::keyClick(&Field(), Qt::Key_Return);
            EXPECT_FALSE(Table().EntryOpen());
            EXPECT_EQ(TableOnDisk().Row(1).Score, score);
        }
        Table().close();
    }
}

TEST_F(NameEntryTest, AltWithAnyKeyTypesNothingAndOtherMenuLettersDoNothing) {
    struct Row {
        const char* name;
        int key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
    };
    const Row rows[] = {
        {"Alt+O (Optionen)", Qt::Key_O, "o", Qt::AltModifier},
        {"Alt+L", Qt::Key_L, "l", Qt::AltModifier},
        {"Alt+0", Qt::Key_0, "0", Qt::AltModifier},
        {"Alt+S (Spiel)", Qt::Key_S, "s", Qt::AltModifier},
        {"Alt+I (Hilfe)", Qt::Key_I, "i", Qt::AltModifier},
        {"Alt+Shift+X", Qt::Key_X, "X", Qt::AltModifier | Qt::ShiftModifier},
        {"Alt+Space", Qt::Key_Space, " ", Qt::AltModifier},
        {"Alt+Ä", Qt::Key_Adiaeresis, "ä", Qt::AltModifier},
        {"Alt+F2 (Neu)", Qt::Key_F2, "", Qt::AltModifier},
        {"Alt+Return", Qt::Key_Return, "\r", Qt::AltModifier},
    };
    EndAndOpenTheField(300);
    TypeZoe();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTest::sendKeyEvent(QTest::Click, &Field(), static_cast<Qt::Key>(row.key),
                            QString::fromUtf8(row.text), row.modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(Field().text(), QStringLiteral("Zoë"));
        EXPECT_TRUE(Table().EntryOpen());
        EXPECT_TRUE(Table().isVisible());
        EXPECT_TRUE(Form->isVisible());
        EXPECT_EQ(AboutShown, 0);
    }
    EXPECT_FALSE(C().GameStarted() && !C().GameOver()) << "no new game began";
}

// ---- the end asked for from outside ----

TEST_F(NameEntryTest, ASignalWithoutANameEntryEndsTheGameAsTheCloseBoxDoes) {
    for (const bool toolbar : {false, true}) {
        SCOPED_TRACE(toolbar ? "toolbar mode" : "main window");
        FallingCubeAt(3, 3);
        if (toolbar) {
            M().Toolbar->trigger();
            QCoreApplication::processEvents();
        }
        TEndSignals endSignals;
        Listen(endSignals);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_EQ(AboutShown, 0) << "nothing is done inside the signal handler";
        QCoreApplication::processEvents();
        EXPECT_EQ(AboutShown, 1);
        EXPECT_FALSE(Form->isVisible());
        EXPECT_FALSE(ToolbarWin() && ToolbarWin()->isVisible());
        EXPECT_FALSE(C().Timer1().Enabled());
        if (toolbar) break;
        // The next round plays in a fresh window.
        StartAgain();
        ASSERT_FALSE(HasFatalFailure());
    }
}

TEST_F(NameEntryTest, AGameThatEndedInToolbarModeEndsWithTheResultKeptByAltXOrASignal) {
    for (const int way : {0, SIGTERM}) {
        SCOPED_TRACE(way == 0 ? "Alt+X" : "SIGTERM");
        C().NewGame();
        M().Toolbar->trigger();
        QCoreApplication::processEvents();
        ASSERT_NE(ToolbarWin(), nullptr);
        EndAndOpenTheField(900);
        TypeZoe();
        TEndSignals endSignals;
        Listen(endSignals);
        if (way == 0)
            QTest::keyClick(&Field(), Qt::Key_X, Qt::AltModifier);
        else
            ASSERT_EQ(std::raise(way), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(TableOnDisk().Row(1).Name, "Zo\xEB");
        EXPECT_EQ(TableOnDisk().Row(1).Score, 900);
        EXPECT_EQ(AboutShown, 1);
        EXPECT_FALSE(ToolbarWin() && ToolbarWin()->isVisible()) << "nothing of the game is left";
        EXPECT_FALSE(Form->isVisible());
        StartAgain();
        ASSERT_FALSE(HasFatalFailure());
    }
}

TEST_F(NameEntryTest, ASecondSignalWhileTheAboutWindowWaitsEndsTheProgramAtOnce) {
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "both signals at once" : "the second while the About window waits");
        EndAndOpenTheField(700);
        TypeZoe();
        TEndSignals endSignals;
        Listen(endSignals);
        bool aboutWaited = false;
        ShowAbout = [&] {
            ++AboutShown;
            // The About window waits for a key; meanwhile the second signal comes.
            if (!together) QTimer::singleShot(0, [] { std::raise(SIGTERM); });
            QEventLoop waitingForAKey;
            waitingForAKey.exec();
            aboutWaited = true;
        };
        QTimer::singleShot(0, [together] {
            std::raise(SIGTERM);
            if (together) std::raise(SIGHUP);
        });
        EXPECT_EQ(QApplication::exec(), 0); // the program's event loop ends
        EXPECT_TRUE(aboutWaited);
        EXPECT_EQ(AboutShown, 1);
        EXPECT_EQ(TableOnDisk().Row(1).Name, "Zo\xEB");
        EXPECT_FALSE(Form->isVisible());
        StartAgain();
        ASSERT_FALSE(HasFatalFailure());
    }
}

TEST_F(NameEntryTest, TheProcessEndedWhenTheDisplayIsLostKeepsTheNameTypedSoFar) {
    EndAndOpenTheField(4711);
    TypeZoe();
    // The toolkit ends the process with exit(1) once the display's connection is gone, from
    // the middle of its event handling: nothing may be shown any more.
    Highscore()->ShowMessage = [](const QString&) { std::_Exit(3); };
    EXPECT_EXIT(
        {
            ExitsMidRun = true;
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    const THighscoreTable disk = TableOnDisk();
    EXPECT_EQ(disk.Row(1).Name, "Zo\xEB");
    EXPECT_EQ(disk.Row(1).Score, 4711);
}

} // namespace
