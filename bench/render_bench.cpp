// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the pit picture and the piece's redraw at three view sizes. Each piece redraw is
// measured beside a plain copy of a picture of the same size, its lower bound.
#include "model/Daten.h"
#include "model/Stein.h"
#include "render/PitRenderer.h"
#include "render/SpielFlaeche.h"
#include "render/SteinView.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// A pit view of w x h pixels for a 7 x 7 x 18 pit: empty (fill 0), every cell set (fill 1), or
// every layer one cube short of full (fill 2: nothing can be skipped as hidden).
struct TBenchPit {
    TGameSettings Settings;
    TProjektion Projektion{&Grid};
    TRandom Random{1};
    TPitGrid Grid;
    TPitRenderer Pit{Grid};
    TSpielFlaeche View;

    TBenchPit(int w, int h, int fill, bool gradient) {
        Settings.Breite = 7;
        Settings.Hoehe = 7;
        Settings.Tiefe = 18;
        Pit.Projektion = &Projektion;
        Pit.Settings = &Settings;
        View.Projektion = &Projektion;
        Settings.FarbVerlauf = gradient;
        Grid.InitGrid(7, 7, 18, 0, 0, Random);
        Layout(w, h);
        Render();
        if (fill != 0)
            for (int x = 1; x <= 7; ++x)
                for (int y = 1; y <= 7; ++y)
                    for (int z = 1; z <= 18; ++z)
                        if (fill == 1 || x != 1 + z % 7 || y != 1 + (z * 3) % 7)
                            Grid.Occupy(x, y, z);
    }
    void Layout(int w, int h) { View.Layout(QRect(0, 0, w, h)); }
    void Render() { Pit.Render(View.DeviceSize()); }
};

void BM_PictureMemcpy(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    QImage from(w, h, QImage::Format_RGB32), to(w, h, QImage::Format_RGB32);
    from.fill(Qt::black);
    to.fill(Qt::black);
    const size_t bytes = static_cast<size_t>(from.sizeInBytes());
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), bytes);
        benchmark::DoNotOptimize(to.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

void BM_PieceDraw(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    TBenchPit bench(w, h, 0, true);
    bench.Grid.Occupy(1, 1, 18);
    bench.Render();
    TSteinView view;
    view.Pit = &bench.View;
    view.PitPicture = &bench.Pit;
    view.Projektion = &bench.Projektion;
    TStein piece;
    piece.View = &view;
    piece.Init(&bench.Grid, 33, 3, 3, 4); // the largest wireframe of the catalogue
    for (auto _ : state) {
        piece.Draw();
        benchmark::DoNotOptimize(bench.View.Screen.constBits());
        benchmark::ClobberMemory();
    }
    state.counters["edges"] = piece.Shape.EdgeHigh + 1;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            bench.Pit.Picture.sizeInBytes());
}

void BM_Render(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    TBenchPit bench(w, h, static_cast<int>(state.range(2)), state.range(3) != 0);
    for (auto _ : state) {
        bench.Render();
        benchmark::DoNotOptimize(bench.Pit.Picture.constBits());
        benchmark::ClobberMemory();
    }
}

// The first render with the gradient at a new size draws the gradient itself; later ones copy it.
void BM_RenderGradientUncached(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    TBenchPit bench(w, h, 2, true);
    for (auto _ : state) {
        state.PauseTiming();
        bench.Settings.FarbVerlauf = false;
        bench.Render(); // drops the cached gradient
        bench.Settings.FarbVerlauf = true;
        state.ResumeTiming();
        bench.Render();
        benchmark::DoNotOptimize(bench.Pit.Picture.constBits());
        benchmark::ClobberMemory();
    }
}

// What a window resize costs the pit view: the view takes a new size (one pixel narrower and
// back, in turn), lays itself out and renders, gradient and pictures at the new size included,
// with every layer one cube short of full (fill 2) or the pit empty (fill 0).
void BM_FirstRenderAfterResize(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    TBenchPit bench(w, h, static_cast<int>(state.range(2)), true);
    bool narrower = false;
    for (auto _ : state) {
        narrower = !narrower;
        bench.Layout(narrower ? w - 1 : w, h);
        bench.Render();
        benchmark::DoNotOptimize(bench.Pit.Picture.constBits());
        benchmark::ClobberMemory();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"});
    for (auto [w, h] : {std::pair{546, 614}, {1080, 1080}, {2160, 2160}}) b->Args({w, h});
    b->Unit(benchmark::kMicrosecond);
}

void RenderCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "fill", "gradient"});
    for (auto [w, h] : {std::pair{546, 614}, {1080, 1080}, {2160, 2160}})
        for (int fill : {0, 1, 2})
            for (int gradient : {0, 1}) b->Args({w, h, fill, gradient});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_PictureMemcpy)->Apply(Sizes);
BENCHMARK(BM_PieceDraw)->Apply(Sizes);
BENCHMARK(BM_Render)->Apply(RenderCases);
BENCHMARK(BM_RenderGradientUncached)->Apply(Sizes);
BENCHMARK(BM_FirstRenderAfterResize)
    ->ArgNames({"w", "h", "fill"})
    ->Args({546, 614, 0})
    ->Args({546, 614, 2})
    ->Args({2160, 2160, 0})
    ->Args({2160, 2160, 2})
    ->Unit(benchmark::kMillisecond);
