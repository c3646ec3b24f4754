// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the game cycle alone, with no window: how many pieces per second the
// rules of the game settle when a player moves and turns at random between ticks.
#include "model/GameCycle.h"
#include "model/KeyCommands.h"
#include "model/TickClock.h"

#include <benchmark/benchmark.h>

namespace {

void WholeGamesThroughTheCycle(benchmark::State& state) {
    TSilentHost host;
    TManualTickClock clock;
    TFallTimer timer;
    TPitGrid pit;
    TStein piece;
    TGameCycle cycle(host, clock, timer, pit, piece);
    cycle.Settings.Breite = static_cast<int32_t>(state.range(0));
    cycle.Settings.Hoehe = static_cast<int32_t>(state.range(0));
    cycle.Randomize(2024);
    TRandom player(7);
    int64_t pieces = 0;
    for (auto _ : state) {
        cycle.NewGame();
        while (!cycle.GameOver()) {
            switch (player.Random(8)) {
            case 0: cycle.FormKeyDown(VK::Left); break;
            case 1: cycle.FormKeyDown(VK::Right); break;
            case 2: cycle.FormKeyDown(VK::Up); break;
            case 3: cycle.FormKeyDown(VK::Down); break;
            case 4: cycle.FormKeyPress(u"aqswed"[player.Random(6)]); break;
            default: break;
            }
            const int32_t before = cycle.Steine();
            cycle.Timer1Timer();
            if (cycle.Steine() != before) ++pieces;
        }
    }
    state.counters["pieces/s"] =
        benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kIsRate);
}
BENCHMARK(WholeGamesThroughTheCycle)->Arg(5)->Arg(7)->Unit(benchmark::kMillisecond);

} // namespace
