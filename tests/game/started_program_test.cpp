// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, started as a player starts it (offscreen, its sound going to ALSA's null
// device): the window's first paint comes before the sound module, and the module, once
// loaded, opens the cue the game asks for. A probe preloaded into the process notes both
// moments and plays a hasty game to its end.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The sanitizers' runtime this test program runs with, if any: in a sanitizer build it must come
// before the probe in the started program's preload list.
QString SanitizerRuntime() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf('/');
        if (at >= 0 && line.contains("/libasan.so")) return QString::fromLocal8Bit(line.mid(at));
    }
    return {};
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(StartedProgram, LoadsItsSoundModuleAfterTheFirstPaintAndOpensTheCueOfTheGame) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString data = home.path() + "/data", runtime = home.path() + "/run";
    ASSERT_TRUE(QDir().mkpath(data + "/3dkavorn"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));
    // The smallest pit: a few dropped pieces end the game, with its cue.
    ASSERT_TRUE(Write(data + "/3dkavorn/3DKavorn.ini",
                      "[Einstellungen]\r\nBreite=3\r\nH\xF6he=3\r\nTiefe=6\r\nTon=1\r\n"
                      "Wertung=0\r\n"));
    // Every sound goes to ALSA's null device: the output opens, and nothing is heard.
    const QString alsa = home.path() + "/asound.conf";
    ASSERT_TRUE(Write(alsa, "pcm.!default { type null }\n"));
    const QString report = home.path() + "/report.txt";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", data);
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime + "/no-bus");
    env.insert("ALSA_CONFIG_PATH", alsa);
    const QString sanitizer = SanitizerRuntime();
    env.insert("LD_PRELOAD", (sanitizer.isEmpty() ? QString() : sanitizer + ':') +
                                 QStringLiteral(KAVORN_STARTED_GAME_PROBE));
    env.insert("KAVORN_PROBE_REPORT", report);
    env.remove("KAVORN_STOP_AT_FIRST_PAINT");
    QProcess game;
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(QStringLiteral(KAVORN_CUE_DIR)); // where the cues lie
    game.setProgram(QStringLiteral(KAVORN_EXECUTABLE));
    game.start();
    ASSERT_TRUE(game.waitForStarted(10000));

    // Until the game has opened a cue, or has ended, or half a minute has gone.
    const bool cue = QTest::qWaitFor(
        [&] {
            return ReadText(report).contains(QStringLiteral("\ncue ")) ||
                   game.state() == QProcess::NotRunning;
        },
        30000);
    const bool ranOn = game.state() == QProcess::Running;
    game.kill();
    game.waitForFinished(10000);
    ASSERT_TRUE(ranOn) << "the game ended by itself: " << game.readAllStandardError().toStdString();
    ASSERT_TRUE(cue) << "no cue opened; the probe noted: " << ReadText(report).toStdString();

    const QStringList lines = ReadText(report).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << ReadText(report).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("paint module=0")) << "the module before the first paint";
    const QString cueLine = lines[1];
    EXPECT_TRUE(cueLine.startsWith(QStringLiteral("cue ") + KAVORN_CUE_DIR + "/"))
        << cueLine.toStdString();
    EXPECT_TRUE(cueLine.endsWith(QStringLiteral(".mid module=1"))) << cueLine.toStdString();
}

} // namespace
