// SPDX-License-Identifier: GPL-3.0-or-later
// A game cycle driven headless: a clock that moves only when told, a seeded generator, and a
// host that records what the cycle asks of the screen, the sound and the highscore table.
#pragma once

#include "model/Daten.h"
#include "model/GameCycle.h"
#include "model/TickClock.h"
#include "support/CycleMoves.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class TRecordingHost : public IGameHost {
public:
    void TimerChanged(bool running, int32_t intervalMs) override {
        TimerRunning = running;
        if (running) TimerInterval = intervalMs;
    }
    void PitRebuilt() override {
        ++PitRebuilds;
        if (OnPitRebuilt) OnPitRebuilt();
    }
    void RenderPit() override { ++Renders; }
    void ShowCounter(TCounter counter, int32_t n) override { Shown[counter] = n; }
    void ShowPitSize(int32_t b, int32_t h, int32_t t) override {
        PitSize = std::to_string(b) + "x" + std::to_string(h) + "x" + std::to_string(t);
    }
    void ShowGameOver(bool shown) override { GameOverShown = shown; }
    void ShowPaused(bool paused) override { PausedShown = paused; }
    void ShowDepthGauge(int32_t bars) override { GaugeBars = bars; }
    void DrawPreview(int32_t pieceIndex) override { Previews.push_back(pieceIndex); }
    void Fehler_Ausgabe() override { ++ErrorCellDraws; }
    void RefreshHelpArea() override { ++HelpAreaRefreshes; }
    void PlayCueFile(const std::string& fileName) override { Cues.push_back(fileName); }
    void LoadHighscoreTable(int32_t b, int32_t h, int32_t t, int32_t set) override {
        TablesLoaded.push_back(t * 1000 + b * 100 + h * 10 + set + 1);
    }
    int32_t TopScore() override { return Top; }
    int32_t LowestScore() override { return Lowest; }
    void EnterHighscore(int32_t score) override { Entered.push_back(score); }

    std::function<void()> OnPitRebuilt; // a test's hand on the freshly built pit
    bool TimerRunning = false;
    int32_t TimerInterval = 0;
    int PitRebuilds = 0, Renders = 0, ErrorCellDraws = 0, HelpAreaRefreshes = 0;
    std::map<TCounter, int32_t> Shown;
    std::string PitSize;
    bool GameOverShown = false, PausedShown = false;
    int32_t GaugeBars = -1;
    std::vector<int32_t> Previews;
    std::vector<std::string> Cues;
    std::vector<int32_t> TablesLoaded;
    int32_t Top = 0, Lowest = 0;
    std::vector<int32_t> Entered;
};

// Counts the piece's draws; the screen side's drawing is tested with the renderer.
class TCountingPieceView : public IPieceView {
public:
    void Draw(const TStein&) override { ++DrawCount; }
    void ShowTurn(const TStein& piece, const TTurnSteps&) override { Draw(piece); }
    int DrawCount = 0;
};

class CycleTest : public ::testing::Test {
protected:
    CycleTest() {
        Cycle.Randomize(12345);
        Cycle.ShowPieceOn(&View);
    }

    TGameCycle& C() { return Cycle; }
    TPitGrid& Pit() { return Grid; }
    TStein& Piece() { return Stein; }

    void PlaceShape(int n) { CycleMoves::PlaceShape(C(), n); }
    void FloorWithOneGap(int gapX, int gapY) {
        CycleMoves::FloorWithOneGap(C(), Pit(), gapX, gapY);
    }

    // A new game in a 3x3 pit whose opening layer is full as soon as it is built: the first
    // piece cannot enter.
    void StartHopelessGame() {
        C().Settings.Breite = 3;
        C().Settings.Hoehe = 3;
        C().Settings.Tiefe = 6;
        Host.OnPitRebuilt = [this] {
            for (int x = 1; x <= 3; ++x)
                for (int y = 1; y <= 3; ++y) Pit().Occupy(x, y, 1);
        };
        C().NewGame();
        Host.OnPitRebuilt = nullptr;
    }

    int TicksUntilLanding(int limit = 1000) {
        return CycleMoves::TicksUntilLanding(
            C(), [this] { C().Timer1Timer(); }, limit);
    }

    TManualTickClock Clock{1000};
    TRecordingHost Host;
    TCountingPieceView View;
    TFallTimer FallTimer; // the cycle's fall timer, handed in
    TPitGrid Grid;        // the cycle's pit, handed in
    TStein Stein;         // the cycle's piece, handed in
    TGameCycle Cycle{Host, Clock, FallTimer, Grid, Stein};
};
