// SPDX-License-Identifier: GPL-3.0-or-later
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

#include <cstddef>
#include <cstring>
#include <thread>

#include <fcntl.h>

namespace {

// A game of the folder as a test plays it: holds the folder's lock and, when asked to, serves
// its socket on a thread of its own, answering a raise request or keeping silent.
class TFakeRunningGame {
public:
    TFakeRunningGame(const QString& folder, const QString& name, bool listens, bool answers)
        : Lock(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY)) {
        EXPECT_EQ(::flock(Lock, LOCK_EX | LOCK_NB), 0);
        if (!listens) return;
        Listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray bytes = name.toUtf8();
        std::memcpy(addr.sun_path + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
        const auto size =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + bytes.size());
        EXPECT_EQ(::bind(Listener, reinterpret_cast<sockaddr*>(&addr), size), 0);
        EXPECT_EQ(::listen(Listener, 4), 0);
        Server = std::thread([this, answers] {
            const int connection = ::accept(Listener, nullptr, nullptr);
            if (connection < 0) return;
            char line[16] = {};
            Request =
                QByteArray(line, static_cast<qsizetype>(::recv(connection, line, 6, MSG_WAITALL)));
            if (answers) ::send(connection, "ok\n", 3, MSG_NOSIGNAL);
            char rest;
            ::recv(connection, &rest, 1, 0); // until the later start hangs up
            ::close(connection);
        });
    }
    ~TFakeRunningGame() {
        if (Server.joinable()) Server.join();
        if (Listener >= 0) ::close(Listener);
        ::close(Lock);
    }
    QByteArray Request;

private:
    int Lock;
    int Listener = -1;
    std::thread Server;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
    QString Data() const { return Folder.filePath(QStringLiteral("data")); }
    QTemporaryDir Folder;
};

TEST_F(SingleInstanceTest, FirstStartMakesTheFolderListensAndAnswersARaiseRequest) {
    TSingleInstance first(Data());
    ASSERT_EQ(first.Claim(), TSingleInstance::TClaim::First);
    EXPECT_TRUE(QFileInfo(Data()).isDir());
    QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);

    QLocalSocket later;
    later.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    later.connectToServer(first.Name());
    ASSERT_TRUE(later.waitForConnected(5000));
    later.write("raise\n");
    ASSERT_TRUE(raised.wait(5000));
    EXPECT_EQ(raised.count(), 1);
    for (int i = 0; i < 100 && !later.canReadLine(); ++i) QTest::qWait(20);
    EXPECT_EQ(later.readLine(), "ok\n");
}

TEST_F(SingleInstanceTest, TheNameFollowsTheFolderNotItsSpelling) {
    ASSERT_TRUE(QDir().mkpath(Data()));
    ASSERT_TRUE(QFile::link(Data(), Folder.filePath("link")));
    TSingleInstance direct(Data()), linked(Folder.filePath("link") + "/"),
        other(Folder.filePath("other"));
    ASSERT_EQ(direct.Claim(), TSingleInstance::TClaim::First);
    // The same folder by another path is held by the first: nobody answers in this thread.
    EXPECT_EQ(linked.Claim(0), TSingleInstance::TClaim::NotAnswering);
    EXPECT_EQ(linked.Name(), direct.Name());
    EXPECT_EQ(other.Claim(0), TSingleInstance::TClaim::First);
    EXPECT_NE(other.Name(), direct.Name());
}

TEST_F(SingleInstanceTest, ALaterStartOnTheFolderHandsOverOrIsToldTheGameDoesNotAnswer) {
    struct Row {
        const char* Name;
        bool Listens, Answers;
        TSingleInstance::TClaim Expected;
    };
    const Row rows[] = {
        {"the game answers", true, true, TSingleInstance::TClaim::HandedOver},
        {"the game takes the request and hangs", true, false,
         TSingleInstance::TClaim::NotAnswering},
        // Another program's lock on the folder: the start goes on at once, and listens.
        {"the folder is held and nobody listens", false, false, TSingleInstance::TClaim::First},
    };
    ASSERT_TRUE(QDir().mkpath(Data()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QString name; // the name the folder's socket has, as a start finds it
        {
            TSingleInstance named(Data());
            ASSERT_EQ(named.Claim(), TSingleInstance::TClaim::First);
            name = named.Name();
        }

        TFakeRunningGame running(Data(), name, row.Listens, row.Answers);
        TSingleInstance later(Data());
        EXPECT_EQ(later.Claim(200), row.Expected);
        if (row.Listens) {
            EXPECT_EQ(running.Request, "raise\n");
        } else {
            QLocalSocket next; // a start after it finds it
            next.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
            next.connectToServer(later.Name());
            EXPECT_TRUE(next.waitForConnected(5000));
        }
    }
}

// ---- the real program ----

class TwoStarts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Home.isValid());
        Environment.insert("QT_QPA_PLATFORM", "offscreen");
        Environment.insert("HOME", Home.path());
        Environment.insert("XDG_CONFIG_HOME", Home.path() + "/.config");
        Environment.insert("XDG_DATA_HOME", Home.path() + "/data");
    }

    QString DataFolder() const { return Home.path() + "/data/3dkavorn"; }

    // Each start in a runtime folder of its own, as from another session or with sudo -u.
    void Start(QProcess& process, const QString& runtime) {
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        QProcessEnvironment env = Environment;
        env.insert("XDG_RUNTIME_DIR", runtime);
        process.setProcessEnvironment(env);
        process.setProgram(QStringLiteral(KAVORN_EXECUTABLE));
        process.start();
    }

    // Waits (with the event loop running) until cond holds or ten seconds have gone.
    template <class Cond> bool WaitFor(Cond cond) {
        for (int i = 0; i < 500 && !cond(); ++i) QTest::qWait(20);
        return cond();
    }

    // True once a game holds the data folder and answers on its socket.
    bool GameAnswers(const QString& name) {
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(name);
        if (!socket.waitForConnected(200)) return false;
        socket.write("raise\n");
        return socket.waitForReadyRead(2000) && socket.readLine() == "ok\n";
    }

    QTemporaryDir Home;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(TwoStarts, TheProgramStartedAgainRaisesTheRunningOneAndEnds) {
    // This test plays the running game; the real program is the second start.
    TSingleInstance running(DataFolder());
    ASSERT_EQ(running.Claim(), TSingleInstance::TClaim::First);
    QSignalSpy raised(&running, &TSingleInstance::RaiseRequested);
    QProcess second;
    Start(second, Home.path() + "/run-b");
    ASSERT_TRUE(second.waitForStarted(10000));
    EXPECT_TRUE(raised.wait(10000));
    ASSERT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
}

TEST_F(TwoStarts, ASecondStartOnTheSameDataFolderFromAnotherRuntimeFolderEnds) {
    QString name;
    {
        TSingleInstance probe(DataFolder()); // the folder's socket name, found as a start does
        ASSERT_EQ(probe.Claim(), TSingleInstance::TClaim::First);
        name = probe.Name();
    }
    QProcess first;
    Start(first, Home.path() + "/run-a");
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(WaitFor([&] { return GameAnswers(name); })) << "the first never answered";

    QProcess second;
    Start(second, Home.path() + "/run-b");
    const bool ended = second.waitForFinished(10000);
    if (!ended) second.kill();
    EXPECT_TRUE(ended) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(10000);
}

} // namespace
