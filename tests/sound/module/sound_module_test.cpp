// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the sound module: nothing is loaded before Load, the first candidate that is a sound
// module makes the player, a cue asked for meanwhile waits for it, and no module that loads
// means a silent game with nothing printed. This program links nothing of FluidSynth, like
// the game: the real module brings it in.
#include "sound/SoundModule.h"
#include "support/RowName.h"
#include "tests/sound/SoundTestBasics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString Recording = QStringLiteral(KAVORN_RECORDING_MODULE);

// The cues the recording module's players were handed since the last call.
QStringList HeardCues() {
    QLibrary module(Recording);
    auto take = reinterpret_cast<void (*)(QStringList*)>(module.resolve("kavorn_take_heard_cues"));
    QStringList heard;
    if (take) take(&heard);
    return heard;
}

// Whether a library whose file name contains `name` is mapped into this process.
bool IsMapped(const QString& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return QString::fromLocal8Bit(maps.readAll()).contains(name);
}

class SoundModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        HeardCues(); // what earlier tests left
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        return WriteTestFile(Folder, name, bytes);
    }

    QTemporaryDir Folder;
};

TEST_F(SoundModuleTest, NothingIsLoadedBeforeLoadAndTheNewestCueWaitsForThePlayer) {
    TSoundModulePlayer player({Recording});
    player.Play(QStringLiteral("Reihe.mid"));
    player.Play(QStringLiteral("Level.mid"));
    EXPECT_EQ(player.State(), TSoundModulePlayer::TState::Waiting);
    EXPECT_EQ(player.Module(), "");
    player.WaitLoaded(); // returns at once: nothing is loading
    player.Load();
    player.WaitLoaded();
    EXPECT_EQ(player.State(), TSoundModulePlayer::TState::Ready);
    EXPECT_EQ(player.Module(), Recording);
    // Resolved when asked for, against the working folder of that moment.
    EXPECT_EQ(HeardCues(), QStringList{QFileInfo(QStringLiteral("Level.mid")).absoluteFilePath()});
    player.Play(QStringLiteral("Verloren.mid"));
    player.Load(); // a second call loads nothing more
    EXPECT_EQ(HeardCues(),
              QStringList{QFileInfo(QStringLiteral("Verloren.mid")).absoluteFilePath()});
}

TEST_F(SoundModuleTest, TheFirstCandidateThatIsASoundModuleMakesThePlayer) {
    const QString notALibrary = Write("kavorn-fluidsynth.so", "not a shared library");
    TSoundModulePlayer player({Folder.path() + "/missing.so", notALibrary,
                               QStringLiteral(KAVORN_ENTRYLESS_MODULE), Recording});
    player.Load();
    player.WaitLoaded();
    EXPECT_EQ(player.State(), TSoundModulePlayer::TState::Ready);
    EXPECT_EQ(player.Module(), Recording);
}

struct UnusableCase {
    const char* name;
    QByteArray bytes; // written as the one candidate; null: the entryless module
    bool listed = true;

    friend void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }
};

class WithoutUsableModule : public SoundModuleTest,
                            public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(WithoutUsableModule, TheGameIsSilentDropsCuesAndPrintsNothing) {
    const UnusableCase& c = GetParam();
    std::vector<QString> candidates;
    if (c.listed)
        candidates.push_back(c.bytes.isNull() ? QStringLiteral(KAVORN_ENTRYLESS_MODULE)
                                              : Write("kavorn-fluidsynth.so", c.bytes));
    TTerminalTrap trap;
    {
        TSoundModulePlayer player(candidates);
        player.Play(QStringLiteral("Reihe.mid"));
        player.Load();
        player.WaitLoaded();
        EXPECT_EQ(player.State(), TSoundModulePlayer::TState::Silent);
        EXPECT_EQ(player.Module(), "");
        player.Play(QStringLiteral("Level.mid"));
    }
    EXPECT_EQ(trap.Release(), "");
    EXPECT_TRUE(HeardCues().isEmpty());
}

const UnusableCase UnusableCases[] = {
    {"NoneListed", QByteArray(), false},
    {"Empty", QByteArray(""), true},
    {"NotALibrary", QByteArray("#!/bin/sh\nexit 0\n"), true},
    {"TruncatedElf",
     QByteArray("\x7F"
                "ELF\2\1\1\0",
                8),
     true},
    {"NoEntry", QByteArray(), true},
};

INSTANTIATE_TEST_SUITE_P(Table, WithoutUsableModule, ::testing::ValuesIn(UnusableCases), RowName);

// The FluidSynth module the build puts beside the program, as the game finds it. With no
// sound device its player falls silent and nothing is printed; FluidSynth comes into the
// process with the module and not before.
TEST_F(SoundModuleTest, TheGameFindsTheFluidSynthModuleBesideItselfAndItPrintsNothing) {
    const std::vector<QString> candidates = DefaultSoundModules(QStringLiteral(KAVORN_PROGRAM_DIR));
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], QStringLiteral(KAVORN_PROGRAM_DIR "/kavorn-fluidsynth.so"));
    // The installed tree: lib/games/3dkavorn/ beside the program's folder.
    EXPECT_EQ(candidates[1], QDir::cleanPath(QStringLiteral(
                                 KAVORN_PROGRAM_DIR "/../lib/games/3dkavorn/kavorn-fluidsynth.so")));

    // ALSA's default device is one that cannot open, which ALSA would complain of on the
    // terminal; PulseAudio's server is not there either.
    const QString alsaConfig = Write("asound.conf", "pcm.!default { type hw card 99 }\n");
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(alsaConfig));
    qputenv("PULSE_SERVER", "unix:/nonexistent/kavorn");
    const QString cue = Write("Reihe.mid", QByteArray("MThd\0\0\0\6\0\0\0\1\1\xE0"
                                                      "MTrk\0\0\0\4\0\xFF\x2F\0",
                                                      26));
    TTerminalTrap trap;
    {
        TSoundModulePlayer player(candidates);
        EXPECT_FALSE(IsMapped("libfluidsynth"));
        player.Load();
        player.WaitLoaded();
        EXPECT_EQ(player.State(), TSoundModulePlayer::TState::Ready);
        EXPECT_EQ(player.Module(), candidates[0]);
        EXPECT_TRUE(IsMapped("libfluidsynth"));
        player.Play(cue);
    } // waits for the module's player to finish starting and to tear FluidSynth down
    EXPECT_EQ(trap.Release(), "");
}

} // namespace
