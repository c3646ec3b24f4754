// SPDX-License-Identifier: GPL-3.0-or-later
// The FluidSynth player: it never keeps the window thread waiting, a new cue cuts off the one
// that plays, broken files and a missing soundfont or device are silent, and swapping cues or
// destroying the player while a cue renders runs clean. The output is ALSA's null device,
// which plays into nothing as fast as the synthesizer renders, so no sound card is needed and
// nothing waits for real time.
#include "sound/FluidSynthPlayer.h"
#include "support/RowName.h"
#include "tests/sound/SoundTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <ostream>
#include <thread>

namespace {

// ---- hand-made MIDI files (format 0, 480 ticks a quarter, 120 beats a minute) ----

QByteArray MidiFile(const QByteArray& events) {
    QByteArray file("MThd\0\0\0\6\0\0\0\1\1\xE0", 14);
    file += "MTrk";
    for (int shift = 24; shift >= 0; shift -= 8)
        file += static_cast<char>((events.size() >> shift) & 0xFF);
    return file + events;
}

const QByteArray EndOfTrack("\0\xFF\x2F\0", 4);

// A piano note of half a second.
QByteArray ShortNote() {
    return MidiFile(QByteArray("\0\x90\x48\x64\x83\x60\x80\x48\0", 9) + EndOfTrack);
}

// An organ note that goes on for the longest delta time a file can hold (about three days):
// it ends only when it is cut off.
QByteArray EndlessOrganNote() {
    return MidiFile(QByteArray("\0\xC0\x10\0\x90\x3C\x64\xFF\xFF\xFF\x7F\x80\x3C\0", 14) +
                    EndOfTrack);
}

// An organ note whose file ends right after the note began: the player is done at once, and
// the note sounds on as long as nothing lets it go.
QByteArray HeldOrganNote() {
    return MidiFile(QByteArray("\0\xC0\x10\0\x90\x3C\x64", 7) + EndOfTrack);
}

// A sound file with nothing in it.
QByteArray NoNotes() {
    return MidiFile(EndOfTrack);
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

    QString Write(const QString& name, const QByteArray& bytes) {
        return WriteTestFile(Folder, name, bytes);
    }

    // Everything real but the device: the system's soundfont, FluidSynth's ALSA driver on the
    // null device, and the listener on the output.
    TFluidSynthSetup NullDevice() {
        TFluidSynthSetup setup;
        setup.Drivers = {"alsa"};
        setup.TextSettings = {{"audio.alsa.device", "null"}};
        setup.Tap = Listener.Tap();
        return setup;
    }

    bool HearsSound() {
        return Listener.WaitUntil([](float peak, long, long) { return peak > 0.01f; });
    }

    // Waits for a second of sound and tells whether all of it was quiet.
    bool HearsOnlySilence() {
        Listener.Restart();
        float heard = 1;
        const bool done = Listener.WaitUntil([&](float peak, long frames, long) {
            heard = peak;
            return frames >= TRendering::SampleRate;
        });
        return done && heard < TOutputListener::QuietFloor;
    }

    QTemporaryDir Folder;
    TOutputListener Listener; // outlives every player of a test
};

// ---- no device, no soundfont ----

TEST_F(PlayerTest, WithNoDeviceToOpenEveryCueIsDroppedAndNothingIsPrinted) {
    const QString cue = Write("Reihe.mid", ShortNote());
    TTerminalTrap trap;
    {
        TFluidSynthSetup setup;
        setup.Drivers = {"alsa", "pulseaudio"};
        setup.TextSettings = {{"audio.alsa.device", "kavorn-no-such-device"},
                              {"audio.pulseaudio.server", "unix:/nonexistent/kavorn"}};
        TFluidSynthPlayer player(setup);
        player.WaitIdle();
        EXPECT_EQ(player.State(), TFluidSynthPlayer::TState::Silent);
        EXPECT_EQ(player.Driver(), "");
        player.Play(cue);
        player.Play(cue);
        player.WaitIdle();
        EXPECT_EQ(player.CuesStarted(), 0);
        EXPECT_EQ(player.CuesDropped(), 2);
    }
    EXPECT_EQ(trap.Release(), "");
}

// The player as the game makes it, on this machine. Where a sound device exists the test
// stops before any cue would be heard.
TEST_F(PlayerTest, AsTheGameMakesItOnAMachineWithoutSoundItFallsSilentQuietly) {
    const QString cue = Write("Level.mid", ShortNote());
    TTerminalTrap trap;
    auto player = std::make_unique<TFluidSynthPlayer>();
    player->WaitIdle();
    if (player->State() == TFluidSynthPlayer::TState::Ready) {
        player.reset();
        trap.Release();
        GTEST_SKIP() << "this machine has a sound device";
    }
    EXPECT_EQ(player->State(), TFluidSynthPlayer::TState::Silent);
    player->Play(cue);
    EXPECT_EQ(player->CuesDropped(), 1);
    player.reset();
    EXPECT_EQ(trap.Release(), "");
}

struct FontCase {
    const char* name;
    QByteArray bytes; // the one candidate's contents; none: no candidate at all
    bool exists;

    friend void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }
};

class WithoutSoundFont : public PlayerTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(WithoutSoundFont, ThePlayerIsSilentDropsCuesAndPrintsNothing) {
    const QString cue = Write("Verloren.mid", ShortNote());
    TFluidSynthSetup setup = NullDevice();
    setup.SoundFonts.clear();
    if (GetParam().exists) setup.SoundFonts.push_back(Write("font.sf2", GetParam().bytes));
    if (!GetParam().exists && !GetParam().bytes.isNull())
        setup.SoundFonts.push_back(Folder.path() + "/missing.sf2");
    TTerminalTrap trap;
    {
        TFluidSynthPlayer player(setup);
        player.Play(cue);
        player.WaitIdle();
        EXPECT_EQ(player.State(), TFluidSynthPlayer::TState::Silent);
        EXPECT_EQ(player.SoundFont(), "");
        EXPECT_EQ(player.CuesDropped(), 1);
    }
    EXPECT_EQ(trap.Release(), "");
}

const FontCase FontCases[] = {
    {"Missing", QByteArray(""), false},
    {"NoneListed", QByteArray(), false},
    {"Empty", QByteArray(""), true},
    {"TruncatedSoundFont", QByteArray("RIFF\x10\0\0\0sfbkLIST", 16), true},
    {"TruncatedDls", QByteArray("RIFF\x10\0\0\0DLS LIST", 16), true},
    {"NotASoundFont", QByteArray("MThd\0\0\0\6\0\0\0\1\1\xE0", 14), true},
};

INSTANTIATE_TEST_SUITE_P(Table, WithoutSoundFont, ::testing::ValuesIn(FontCases), RowName);

// ---- playing ----

TEST_F(PlayerTest, PlayReturnsWhileTheOutputIsStillOpeningAndTheCuePlaysOnceItIsOpen) {
    const QString cue = Write("Reihe.mid", ShortNote());
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    TFluidSynthSetup setup = NullDevice();
    setup.OpenOutput = [opened](fluid_settings_t* settings, fluid_audio_func_t render, void* data) {
        opened.wait(); // the audio system takes its time
        return OpenFirstAudioDriver(settings, {"alsa"}, render, data);
    };
    TFluidSynthPlayer player(setup);
    player.Play(cue); // would never return if it waited for the output
    EXPECT_EQ(player.State(), TFluidSynthPlayer::TState::Starting);
    gate.set_value();
    player.WaitIdle();
    EXPECT_EQ(player.State(), TFluidSynthPlayer::TState::Ready);
    EXPECT_EQ(player.Driver(), "alsa");
    EXPECT_EQ(player.SoundFont(), SystemSoundFont());
    EXPECT_EQ(player.CuesStarted(), 1);
    EXPECT_TRUE(HearsSound());
}

TEST_F(PlayerTest, ANewCueCutsOffTheOneStillPlaying) {
    const QString endless = Write("Reihe.mid", EndlessOrganNote());
    const QString empty = Write("Level.mid", NoNotes());
    TFluidSynthPlayer player(NullDevice());
    player.Play(endless);
    ASSERT_TRUE(HearsSound());
    // The organ would sound for days; the next cue, though it has no notes, ends it at once.
    player.Play(empty);
    player.WaitIdle();
    EXPECT_EQ(player.CuesStarted(), 2);
    EXPECT_TRUE(HearsOnlySilence());
}

// ---- giving instruments back ----

// Waits until cond holds; the limit only keeps a broken player from hanging the run.
template <class Cond> bool Eventually(Cond cond) {
    for (int i = 0; i < 2000 && !cond(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return cond();
}

// A cue keeps its instruments while it sounds, however often the worker looks, and gives
// them back once it has died away; the next cue then reads them again and sounds.
TEST_F(PlayerTest, ACueGivesItsInstrumentsBackOnlyOnceItHasDiedAway) {
    const QString endless = Write("Reihe.mid", EndlessOrganNote());
    const QString held = Write("Stein.mid", HeldOrganNote());
    const QString note = Write("Level.mid", ShortNote());
    TFluidSynthSetup setup = NullDevice();
    setup.QuietCheck = std::chrono::milliseconds(1);
    TFluidSynthPlayer player(setup);
    // Still playing, and played to its end with a note still sounding.
    for (const QString& sounding : {endless, held}) {
        SCOPED_TRACE(sounding.toStdString());
        const int checks = player.QuietChecks();
        player.Play(sounding);
        ASSERT_TRUE(HearsSound());
        ASSERT_TRUE(Eventually([&] { return player.QuietChecks() >= checks + 20; }));
        EXPECT_EQ(player.InstrumentsReleased(), 0);
        Listener.Restart();
    }

    player.Play(note);
    ASSERT_TRUE(Eventually([&] { return player.InstrumentsReleased() == 1; }));
    EXPECT_TRUE(HearsOnlySilence());

    Listener.Restart();
    player.Play(note);
    EXPECT_TRUE(HearsSound());
    EXPECT_TRUE(Eventually([&] { return player.InstrumentsReleased() == 2; }));
}

struct BrokenCase {
    const char* name;
    QByteArray bytes;

    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenFile : public PlayerTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFile, PlaysSilenceQuietlyAndTheNextGoodCueStillSounds) {
    const QString broken = Write("Verloren.mid", GetParam().bytes);
    const QString good = Write("Reihe.mid", ShortNote());
    TTerminalTrap trap;
    {
        TFluidSynthPlayer player(NullDevice());
        player.Play(broken);
        player.WaitIdle();
        EXPECT_EQ(player.State(), TFluidSynthPlayer::TState::Ready);
        EXPECT_TRUE(HearsOnlySilence());
        player.Play(good);
        EXPECT_TRUE(HearsSound());
    }
    EXPECT_EQ(trap.Release(), "");
}

const QByteArray Header("MThd\0\0\0\6\0\0\0\1\1\xE0", 14);

const BrokenCase BrokenCases[] = {
    {"Empty", QByteArray()},
    {"NotMidi", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16)},
    {"TruncatedHeader", QByteArray("MThd\0\0\0\6\0", 9)},
    {"HeaderWithoutTrack", Header},
    {"TrackLongerThanTheFile", Header + QByteArray("MTrk\0\0\1\0\0\x90\x3C\x64", 12)},
    {"TrackLengthNearFourGigabytes", Header + QByteArray("MTrk\xFF\xFF\xFF\xF0\0\x90\x3C", 11)},
    {"EndlessDeltaTime", Header + QByteArray("MTrk\0\0\0\x08\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 16)},
    {"DataWithoutStatus", Header + QByteArray("MTrk\0\0\0\x07\0\x3C\x64\0\xFF\x2F\0", 15)},
    {"TooLargeToBeACue", Header + QByteArray(2 << 20, '\0')},
};

INSTANTIATE_TEST_SUITE_P(Table, BrokenFile, ::testing::ValuesIn(BrokenCases), RowName);

// ---- swapping and shutting down while the output renders ----

TEST_F(PlayerTest, ManyCuesInARowSwapCleanlyWhileTheOutputRenders) {
    const QString cues[] = {Write("Reihe.mid", ShortNote()), Write("Level.mid", EndlessOrganNote()),
                            Write("Verloren.mid", NoNotes()), Write("broken.mid", Header)};
    TFluidSynthPlayer player(NullDevice());
    constexpr int Count = 300;
    for (int i = 0; i < Count; ++i) {
        player.Play(cues[i % 4]);
        // Every third cue waits for the swap, so that many swaps meet a rendering block.
        if (i % 3 == 0) player.WaitIdle();
    }
    player.WaitIdle();
    EXPECT_EQ(player.CuesStarted() + player.CuesDropped(), Count);
    EXPECT_GE(player.CuesStarted(), Count / 3);
    player.Play(cues[0]);
    EXPECT_TRUE(HearsSound());
}

TEST_F(PlayerTest, DestroyingThePlayerWhileACuePlaysStopsTheOutputBeforeItReturns) {
    const QString endless = Write("Reihe.mid", EndlessOrganNote());
    auto player = std::make_unique<TFluidSynthPlayer>(NullDevice());
    player->Play(endless);
    ASSERT_TRUE(HearsSound());
    player.reset();
    const long blocks = Listener.BlocksSoFar();
    // A second player starts and plays its cue on an output of its own. Meanwhile the first
    // output, were it still running, would have rendered thousands of blocks; it renders none.
    TOutputListener other;
    TFluidSynthSetup setup = NullDevice();
    setup.Tap = other.Tap();
    TFluidSynthPlayer next(setup);
    next.Play(endless);
    EXPECT_TRUE(other.WaitUntil([](float, long frames, long) { return frames > 44100; }));
    EXPECT_EQ(Listener.BlocksSoFar(), blocks);
}

TEST_F(PlayerTest, DestroyingThePlayerAtAnyMomentOfItsLifeNeitherCrashesNorHangs) {
    const QString cue = Write("Reihe.mid", ShortNote());
    TTerminalTrap trap;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        TFluidSynthPlayer player(NullDevice());
        // Round 0..3: gone while starting; 4..7: with a cue queued; 8..11: with a cue playing.
        if (i >= 4) player.Play(cue);
        if (i >= 8) player.WaitIdle();
    }
    EXPECT_EQ(trap.Release(), "");
}

} // namespace
