// SPDX-License-Identifier: GPL-3.0-or-later
// What the game cycle asks of the screen and the rest of the program: drawing the pit and the
// status, the side displays, the pause and game-over signs, the sound and the highscore table.
// The main window implements it; tests implement it with a recorder.
#pragma once

#include "model/FallTimer.h"

#include <cstdint>
#include <string>

enum class TCounter { Punkte, Steine, Reihen, Rekord, Level };

class IGameHost : public ITimerDriver {
public:
    // The pit has new contents and maybe new dimensions: lay it out, render and present it.
    virtual void PitRebuilt() = 0;
    // The pit's contents changed: render it again and present it.
    virtual void RenderPit() = 0;
    // A status number changed (the score also titles the detached toolbar window).
    virtual void ShowCounter(TCounter counter, int32_t n) = 0;
    // The pit size panel, "BxHxT".
    virtual void ShowPitSize(int32_t breite, int32_t hoehe, int32_t tiefe) = 0;
    virtual void ShowGameOver(bool shown) = 0;
    // Paused: the pause window over the pit and the check mark of "Pause"; else both gone.
    virtual void ShowPaused(bool paused) = 0;

    // The depth gauge with one bar per layer of the stack.
    virtual void ShowDepthGauge(int32_t bars) = 0;
    // The preview of the piece that comes next.
    virtual void DrawPreview(int32_t pieceIndex) = 0;
    // The error display's cells after a landing: each column's covered hole in its depth colour.
    virtual void Fehler_Ausgabe() = 0;
    // A new game's help area.
    virtual void RefreshHelpArea() = 0;

    // A cue file by its bare name; a missing file is silent.
    virtual void PlayCueFile(const std::string& fileName) = 0;

    // The highscore table of a pit configuration becomes the current one.
    virtual void LoadHighscoreTable(int32_t breite, int32_t hoehe, int32_t tiefe,
                                    int32_t blockSet) = 0;
    virtual int32_t TopScore() = 0;
    // The score of the tenth row.
    virtual int32_t LowestScore() = 0;
    // A final score; the table decides whether it enters and asks for the name.
    virtual void EnterHighscore(int32_t score) = 0;
};

// A host that does nothing and has an empty highscore table: headless games.
class TSilentHost : public IGameHost {
public:
    void TimerChanged(bool, int32_t) override {}
    void PitRebuilt() override {}
    void RenderPit() override {}
    void ShowCounter(TCounter, int32_t) override {}
    void ShowPitSize(int32_t, int32_t, int32_t) override {}
    void ShowGameOver(bool) override {}
    void ShowPaused(bool) override {}
    void ShowDepthGauge(int32_t) override {}
    void DrawPreview(int32_t) override {}
    void Fehler_Ausgabe() override {}
    void RefreshHelpArea() override {}
    void PlayCueFile(const std::string&) override {}
    void LoadHighscoreTable(int32_t, int32_t, int32_t, int32_t) override {}
    int32_t TopScore() override { return 0; }
    int32_t LowestScore() override { return 0; }
    void EnterHighscore(int32_t) override {}
};
