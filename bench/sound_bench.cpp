// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound player costs the window thread at start-up, and what it does in the
// background instead. Every start-up figure is the window thread's own time: making the
// player (if any) and the main window; tearing them down is not counted.
#include "game/FormEnvironment.h"
#include "model/CueFiles.h"
#include "sound/FluidSynthPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The home and data folders are a temporary folder, so the main window reads and writes
// nothing of the user's. The application itself is main's.
QTemporaryDir& Home() {
    static QTemporaryDir home;
    return home;
}

void UsePrivateHome() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("HOME", qPrintable(Home().path()), 1);
    setenv("XDG_DATA_HOME", qPrintable(Home().path() + "/.local/share"), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(Home().path() + "/.config"), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(Home().path()), 1);
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

TFormEnvironment Environment(ISoundPlayer* sound) {
    TFormEnvironment env;
    env.ProgramDir = Home().path() + "/";
    env.Sound = sound;
    return env;
}

// The main window as the game makes it, with no sound player (silent).
void BM_StartUpWithoutPlayer(benchmark::State& state) {
    UsePrivateHome();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto form = MakeMainWindow(Environment(nullptr));
        state.SetIterationTime(Seconds(start));
        form.reset();
    }
}

// The FluidSynth player as the game makes it, then the main window.
void BM_StartUpWithFluidSynthPlayer(benchmark::State& state) {
    UsePrivateHome();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto player = std::make_unique<TFluidSynthPlayer>();
        auto form = MakeMainWindow(Environment(player.get()));
        state.SetIterationTime(Seconds(start));
        form.reset();
        player.reset();
    }
}

// The window thread's share of the player alone: the constructor, which starts the worker.
void BM_PlayerConstructorReturns(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto player = std::make_unique<TFluidSynthPlayer>();
        state.SetIterationTime(Seconds(start));
        player.reset();
    }
}

// The player's own start, until its worker has finished (in the background, not on the
// window thread): with the output on ALSA's null device the soundfont is loaded too.
void BM_PlayerStartsInTheBackground(benchmark::State& state) {
    const bool device = state.range(0) != 0;
    for (auto _ : state) {
        TFluidSynthSetup setup;
        if (device) {
            setup.Drivers = {"alsa"};
            setup.TextSettings = {{"audio.alsa.device", "null"}};
        }
        const Clock::time_point start = Clock::now();
        TFluidSynthPlayer player(setup);
        player.WaitIdle();
        state.SetIterationTime(Seconds(start));
        state.counters["ready"] = player.State() == TFluidSynthPlayer::TState::Ready;
    }
}

// One Play call on a running player: the window thread's whole share of a cue.
void BM_PlayReturns(benchmark::State& state) {
    QFile file(Home().path() + "/" + QString::fromStdString(CueFiles[1]));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray("MThd\0\0\0\6\0\0\0\1\1\xE0MTrk\0\0\0\15\0\x90\x48\x64\x83\x60"
                              "\x80\x48\0\0\xFF\x2F\0",
                              35));
    file.close();
    TFluidSynthSetup setup;
    setup.Drivers = {"alsa"};
    setup.TextSettings = {{"audio.alsa.device", "null"}};
    TFluidSynthPlayer player(setup);
    player.WaitIdle();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        player.Play(file.fileName());
        state.SetIterationTime(Seconds(start));
        player.WaitIdle(); // the swap, on the worker, is not the window thread's time
    }
}

// Resident memory of this process in megabytes.
double ResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}

// The memory a cue's instruments take while it plays and after it has died away, with each
// of the game's cues (argument: its number), played through the system's soundfont (or the one
// KAVORN_BENCH_SOUNDFONT names) into ALSA's null device.
void BM_MemoryAfterCue(benchmark::State& state) {
    const QString cue = QDir(QStringLiteral(KAVORN_CUE_DIR))
                            .filePath(QString::fromStdString(CueFiles[state.range(0)]));
    for (auto _ : state) {
        TFluidSynthSetup setup;
        setup.Drivers = {"alsa"};
        setup.TextSettings = {{"audio.alsa.device", "null"}};
        setup.QuietCheck = std::chrono::milliseconds(50);
        // Another soundfont than the system's, such as a large General MIDI set.
        if (const QString font = qEnvironmentVariable("KAVORN_BENCH_SOUNDFONT"); !font.isEmpty())
            setup.SoundFonts = {font};
        TFluidSynthPlayer player(setup);
        player.WaitIdle();
        const double ready = ResidentMb();
        const Clock::time_point start = Clock::now();
        player.Play(cue);
        player.WaitIdle();
        const double playing = ResidentMb();
        while (player.InstrumentsReleased() == 0 && Seconds(start) < 30)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state.SetIterationTime(Seconds(start));
        state.counters["ready_MB"] = ready;
        state.counters["playing_MB"] = playing;
        state.counters["released_MB"] = ResidentMb();
    }
}

} // namespace

BENCHMARK(BM_StartUpWithoutPlayer)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWithFluidSynthPlayer)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerConstructorReturns)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerStartsInTheBackground)
    ->ArgName("nullDevice")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayReturns)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryAfterCue)
    ->ArgName("cue")
    ->DenseRange(1, 3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
