// SPDX-License-Identifier: GPL-3.0-or-later
// The real program ended from outside during the name entry, as a logout, kill or a closed
// terminal end it: it is started offscreen in a private home, plays a quick game to its end,
// a name is typed, and then it gets its signals; what counts is the bytes of "Highscor.dat".
#include "storage/HighscoreFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <signal.h>

namespace {

class ProgramEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Home.isValid());
        ASSERT_TRUE(QDir(Home.path()).mkpath("data/3dkavorn"));
        ASSERT_TRUE(QDir(Home.path()).mkpath("run"));
        QFile::setPermissions(Home.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A game that ends by itself within seconds: the smallest pit at the fastest level.
        QFile ini(Data() + "/3DKavorn.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Einstellungen]\r\nBreite=3\r\nH\xF6he=3\r\nTiefe=6\r\nLevel=9\r\nTon=0\r\n"
                  "Wertung=1\r\n");
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", Home.path());
        env.insert("XDG_DATA_HOME", Home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", Home.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", Home.filePath("run"));
        env.insert("QT_PLUGIN_PATH", KAVORN_TEST_PLUGINS);
        env.insert("QT_QPA_GENERIC_PLUGINS", "kavornremotekeys");
        Game.setProcessEnvironment(env);
        Game.setWorkingDirectory(Home.path());
        Game.setProgram(QStringLiteral(KAVORN_EXECUTABLE));
        Game.setProcessChannelMode(QProcess::SeparateChannels);
    }

    void TearDown() override {
        for (QProcess* process : {&Game, &Display})
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
    }

    // A display of its own (Xvfb, without a window manager) for the program to run on.
    void StartDisplay() {
        Display.setProgram(QStringLiteral("Xvfb"));
        Display.setArguments(
            {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        Display.start();
        ASSERT_TRUE(Display.waitForStarted(10000)) << "Xvfb (Debian's xvfb) is needed";
        while (!Display.canReadLine()) ASSERT_TRUE(Display.waitForReadyRead(10000));
        const QString number = QString::fromUtf8(Display.readLine()).trimmed();
        ASSERT_FALSE(number.isEmpty());
        QProcessEnvironment env = Game.processEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", ":" + number);
        // The toolkit ends the program with exit() from the middle of its run when the display
        // is lost: everything is still allocated then, so a sanitizer build's leak check of
        // that end says nothing (the later option wins).
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        Game.setProcessEnvironment(env);
    }

    QString Data() const { return Home.filePath("data/3dkavorn"); }

    // One command to the stand-in keyboard, and its answer.
    QString Ask(const QString& command) {
        Game.write((command + '\n').toUtf8());
        while (!Game.canReadLine())
            if (!Game.waitForReadyRead(10000)) return QString();
        return QString::fromUtf8(Game.readLine()).trimmed();
    }

    // Asks what has the focus until `wanted` holds of the answer (at most 20 seconds). A
    // notice on the way ("Highscore wurde angelegt") is answered with Enter and counted.
    template <class Cond> QString FocusUntil(Cond wanted) {
        QString answer;
        for (int i = 0; i < 400; ++i) {
            answer = Ask("focus");
            if (wanted(answer)) break;
            if (answer.contains(" QMessageBox")) {
                ++Notices;
                Ask("key Return");
                continue;
            }
            QTest::qWait(50);
        }
        return answer;
    }

    // The program started, a game played until it ends by itself and "Zoë" typed into the
    // name field.
    void PlayToTheNameEntry() {
        Game.start();
        ASSERT_TRUE(Game.waitForStarted(10000));
        const QString shown = FocusUntil([this](const QString& a) {
            if (a.contains("TSpielFlaeche_Form")) return true;
            Ask("activate"); // no window manager does it
            return false;
        });
        ASSERT_TRUE(shown.contains("TSpielFlaeche_Form")) << shown.toStdString();
        ASSERT_EQ(Ask("key F2"), "done");
        const QString entry =
            FocusUntil([](const QString& a) { return a.startsWith("focus Eingabe THighscore"); });
        ASSERT_EQ(entry, "focus Eingabe THighscore") << "the game did not end in a name entry";
        EXPECT_FALSE(QFile::exists(Data() + "/Highscor.dat") && ReadFile().mid(8, 3) == "Zo\xEB");
        ASSERT_EQ(Ask(QStringLiteral("type Zoë")), "done");
        ASSERT_EQ(Ask("focus"), QStringLiteral("focus Eingabe THighscore Zoë"));
    }

    QByteArray ReadFile() const {
        QFile f(Data() + "/Highscor.dat");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The file holds one table, of the 3x3x6 pit with the hard pieces, whose first row is
    // "Zoë" with a score above 0 and today's date, and whose other rows are empty.
    void ExpectTheResultOnDisk() {
        const QByteArray bytes = ReadFile();
        ASSERT_EQ(bytes.size(), 3 + 344);
        EXPECT_EQ(bytes.left(3), QByteArray("3D\r"));
        auto u8 = [&](int at) { return static_cast<uint8_t>(bytes[at]); };
        auto u16 = [&](int at) { return u8(at) | u8(at + 1) << 8; };
        EXPECT_EQ(u16(3), HighscoreFile::TableKey(3, 3, 6, 2));
        const int row1 = 3 + 4;
        EXPECT_EQ(bytes.mid(row1, 26), QByteArray("\x03Zo\xEB", 4) + QByteArray(22, '\0'));
        const int32_t score = u16(row1 + 26) | u16(row1 + 28) << 16;
        EXPECT_GT(score, 0);
        const QDate today = QDate::currentDate();
        EXPECT_EQ(u8(row1 + 30), today.day());
        EXPECT_EQ(u8(row1 + 31), today.month());
        EXPECT_EQ(u16(row1 + 32), today.year());
        EXPECT_EQ(u16(5), (3 + 'Z' + 'o' + 0xEB + score) & 0xFFFF) << "the checksum";
        EXPECT_EQ(bytes.mid(row1 + 34), QByteArray(9 * 34, '\0'));
    }

    QTemporaryDir Home;
    QProcess Game;
    QProcess Display;
    int Notices = 0;
};

TEST_F(ProgramEnd, SigtermDuringTheNameEntryKeepsTheNameThenShowsTheAboutWindowAndEnds) {
    PlayToTheNameEntry();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(::kill(static_cast<pid_t>(Game.processId()), SIGTERM), 0);
    const QString about = FocusUntil([](const QString& a) { return a.contains("TInformationen"); });
    ASSERT_TRUE(about.contains("TInformationen")) << about.toStdString();
    EXPECT_EQ(Notices, 1) << "the new file is announced once";
    ExpectTheResultOnDisk();
    const QByteArray written = ReadFile();
    Ask("key x"); // any character key closes the About window; the program may end before
                  // it answers
    ASSERT_TRUE(Game.waitForFinished(10000));
    EXPECT_EQ(Game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Game.exitCode(), 0);
    EXPECT_EQ(ReadFile(), written);
}

TEST_F(ProgramEnd, ASecondSignalEndsTheProgramAtOnceWithTheResultKept) {
    for (const int second : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(second);
        QDir(Data()).remove("Highscor.dat");
        PlayToTheNameEntry();
        ASSERT_FALSE(HasFatalFailure());
        const auto pid = static_cast<pid_t>(Game.processId());
        ASSERT_EQ(::kill(pid, SIGHUP), 0);
        FocusUntil([](const QString& a) { return a.contains("TInformationen"); });
        ASSERT_EQ(::kill(pid, second), 0);
        ASSERT_TRUE(Game.waitForFinished(10000));
        EXPECT_EQ(Game.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Game.exitCode(), 0);
        ExpectTheResultOnDisk();
    }
}

TEST_F(ProgramEnd, TheDisplayLostDuringTheNameEntryKeepsTheNameTypedSoFar) {
    StartDisplay();
    ASSERT_FALSE(HasFatalFailure());
    PlayToTheNameEntry();
    ASSERT_FALSE(HasFatalFailure());
    Display.kill();
    ASSERT_TRUE(Display.waitForFinished(10000));
    ASSERT_TRUE(Game.waitForFinished(10000));
    // The toolkit ends the program with exit(1) when its connection breaks; it does not crash.
    EXPECT_EQ(Game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Game.exitCode(), 1);
    ExpectTheResultOnDisk();
}

} // namespace
