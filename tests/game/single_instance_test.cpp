// One game per user: the socket's name, the hand-over from a later start to the running one,
// a name left behind by a crash, and the real program started twice.
#include "game/SingleInstance.h"
#include "support/RowName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

const QString Title = QStringLiteral("3D-Kavorn für Windows");

struct NameCase {
    const char* name;
    const char* user;
    const char* expected;

    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class ServerNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ServerNames, AreMadeOfTheTitleAndTheUserInTheRuntimeFolder) {
    const NameCase& c = GetParam();
    const QString name = TSingleInstance::ServerName(Title, QString::fromUtf8(c.user));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    EXPECT_EQ(name, QDir(runtime).filePath(QString::fromUtf8(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Users, ServerNames,
    ::testing::Values(NameCase{"Plain", "anna", "3D-Kavorn_f_r_Windows-anna"},
                      NameCase{"Dotted", "anna.b", "3D-Kavorn_f_r_Windows-anna_b"},
                      NameCase{"SpacesAndSlashes", "a b/c", "3D-Kavorn_f_r_Windows-a_b_c"},
                      NameCase{"Umlaut", "jörg", "3D-Kavorn_f_r_Windows-j_rg"}),
    RowName);

TEST(SingleInstance, DifferentUsersGetDifferentNames) {
    EXPECT_NE(TSingleInstance::ServerName(Title, "anna"),
              TSingleInstance::ServerName(Title, "ben"));
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
    QString Name(const char* leaf) const { return Folder.filePath(QString::fromLatin1(leaf)); }
    QTemporaryDir Folder;
};

TEST_F(SingleInstanceTest, FirstStartListensAndAnswersARaiseRequest) {
    TSingleInstance first(Name("first"));
    ASSERT_TRUE(first.Claim());
    QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);

    QLocalSocket later;
    later.connectToServer(first.Name());
    ASSERT_TRUE(later.waitForConnected(5000));
    later.write("raise\n");
    ASSERT_TRUE(raised.wait(5000));
    EXPECT_EQ(raised.count(), 1);
    for (int i = 0; i < 100 && !later.canReadLine(); ++i) QTest::qWait(20);
    EXPECT_EQ(later.readLine(), "ok\n");
}

TEST_F(SingleInstanceTest, SecondObjectHandsOverInsteadOfListening) {
    TSingleInstance first(Name("pair"));
    ASSERT_TRUE(first.Claim());
    QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);
    TSingleInstance second(Name("pair"));
    // Both sit in one thread, so the first can answer only afterwards; the second counts the
    // connection as a running instance all the same.
    EXPECT_FALSE(second.Claim(300));
    EXPECT_TRUE(raised.wait(5000));
}

TEST_F(SingleInstanceTest, NameLeftBehindByACrashIsTakenOver) {
    // A socket bound and never served: what a killed instance leaves on disk.
    const QByteArray path = QFile::encodeName(Name("stale"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof(addr.sun_path));
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(Name("stale")));

    TSingleInstance first(Name("stale"));
    EXPECT_TRUE(first.Claim(300));
    QLocalSocket later;
    later.connectToServer(first.Name());
    EXPECT_TRUE(later.waitForConnected(5000));
}

// The start lock beside the name: a file left behind by an earlier start is no obstacle, and
// a lock another start holds for longer than the wait only delays the claim.
TEST_F(SingleInstanceTest, StartLockLeftBehindOrHeldDoesNotStopTheClaim) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "left behind");
        const QString name = Name(held ? "held" : "left");
        QFile leftover(name + QStringLiteral(".lock"));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("12345\nkavorn\nsomewhere\n");
        leftover.flush();
        if (held) {
            ASSERT_EQ(::flock(leftover.handle(), LOCK_EX | LOCK_NB), 0);
        }

        TSingleInstance first(name);
        EXPECT_TRUE(first.Claim(50));
        QLocalSocket later;
        later.connectToServer(first.Name());
        EXPECT_TRUE(later.waitForConnected(5000));
    }
}

// ---- the real program ----

class TwoStarts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Home.isValid());
        User = QStringLiteral("kavorn-test-%1").arg(QCoreApplication::applicationPid());
        // The same runtime folder as this process, so that both find the same socket.
        Environment.insert("QT_QPA_PLATFORM", "offscreen");
        Environment.insert("HOME", Home.path());
        Environment.insert("XDG_CONFIG_HOME", Home.path() + "/.config");
        Environment.insert("XDG_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));
        Environment.insert("USER", User);
        Environment.remove("LOGNAME");
    }

    void Start(QProcess& process) {
        process.setProcessEnvironment(Environment);
        process.setProgram(QStringLiteral(KAVORN_EXECUTABLE));
        process.start();
    }

    // Waits (with the event loop running) until cond holds or ten seconds have gone.
    template <class Cond> bool WaitFor(Cond cond) {
        for (int i = 0; i < 500 && !cond(); ++i) QTest::qWait(20);
        return cond();
    }

    QTemporaryDir Home;
    QString User;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(TwoStarts, TheProgramStartedAgainRaisesTheRunningOneAndEnds) {
    // This test plays the running instance; the real program is the second start.
    TSingleInstance running(TSingleInstance::ServerName(Title, User));
    ASSERT_TRUE(running.Claim());
    QSignalSpy raised(&running, &TSingleInstance::RaiseRequested);
    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForStarted(10000));
    EXPECT_TRUE(raised.wait(10000));
    ASSERT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
}

TEST_F(TwoStarts, SecondStartOfTheProgramEndsWhileTheFirstRunsOn) {
    QProcess first;
    Start(first);
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString socket = TSingleInstance::ServerName(Title, User);
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(socket); })) << "the first never listened";

    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(10000)) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(10000);
}

} // namespace
