// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a game, without any screen: a new game, the fall tick with its grace tick, the
// landing with its score and level, the end of a game, pausing, the hold of modal windows, and
// what the keys do to the piece. The main window drives it (timer ticks, keys, menu commands)
// and shows what it asks for through IGameHost.
//
// Its functions are in GameCycle.cpp and, for what the keys do, GameKeys.cpp.
#pragma once

#include "model/FallTimer.h"
#include "model/GameHost.h"
#include "model/GameSettings.h"
#include "model/PitGrid.h"
#include "model/Random.h"
#include "model/Stein.h"
#include "model/TickClock.h"

#include <array>
#include <cstdint>
#include <string>

class TGameCycle {
public:
    // The host, the clock, the fall timer, the pit and the piece outlive the cycle; the timer,
    // the pit and the piece are the cycle's to set.
    TGameCycle(IGameHost& host, TTickClock& clock, TFallTimer& timer, TPitGrid& pit, TStein& stein);
    TGameCycle(const TGameCycle&) = delete;
    TGameCycle& operator=(const TGameCycle&) = delete;

    // ---- what the game is ----
    TGameSettings Settings;
    // The status numbers, set through SetCounter.
    int32_t Punkte() const { return punkte_; }
    int32_t Steine() const { return steine_; }
    int32_t Reihen() const { return reihen_; }
    int32_t Rekord() const { return rekord_; }
    int32_t Level() const { return level_; }
    // The piece placed next, chosen one piece in advance.
    int32_t NextIndex() const { return nextIndex_; }
    // When the current fall interval began.
    uint32_t TickStart() const { return tickStart_; }
    bool GameStarted() const { return gameStarted_; }
    // Preview or error display on when the game began: the score's divisor 3.
    bool AssistedGame() const { return assistedGame_; }
    bool Paused() const { return paused_; }
    bool GameOver() const { return gameOver_; }
    // The fall timer: running while the piece falls, its interval and the piece's fall count.
    const TFallTimer& Timer1() const { return timer1_; }
    // The game's generator: it chooses the pieces and fills the starting scenarios.
    const TRandom& Random() const { return random_; }
    // The game's pit; the pit view draws it.
    const TPitGrid& Pit() const { return pit_; }
    // The falling piece.
    const TStein& Stein() const { return stein_; }

    // ---- the game cycle ----
    // Seeds the generator from the clock, as at start-up.
    void Randomize() { Randomize(Clock.GetTickCount()); }
    // Seeds the generator: the same seed and the same moves play the same game.
    void Randomize(uint32_t seed) { random_.Randomize(seed); }
    // Takes note whether the preview or the error display is on, which divides the score.
    void NoteAssistance() { assistedGame_ = Settings.FehlerAnzeige || Settings.Vorschau; }
    // The piece is drawn there from now on; none draws nothing.
    void ShowPieceOn(IPieceView* view) { stein_.View = view; }
    // The fall timer stops: for good when the window closes, or as at a landing.
    void StopTimer() { timer1_.SetEnabled(false); }
    void NewGame();
    // Rebuilds the pit with its scenario and resets the status numbers.
    void ResetCounters();
    // The pit cleared and filled with the starting scenario, then shown.
    void InitPit();
    // Places the piece chosen in advance, chooses the next, arms the timer or ends the game.
    void NextPiece() { PlacePiece(nextIndex_); }
    // Places piece `index` of the set in its starting position, chooses the next, arms the
    // timer or ends the game.
    void PlacePiece(int32_t index);
    // One tick of the fall timer; also forced by a typed character after a long interval.
    void Timer1Timer();
    // Settles the piece, clears and scores full layers, updates the numbers and the level.
    void PieceLanded();
    // A piece index of the current set that fits the pit's cross-section.
    int32_t ChoosePiece();
    // The layers the starting scenario fills: the difficulty, but never more than the menus
    // offer for this depth and piece set, so that a game can always start.
    int32_t FilledLayers() const;
    static int32_t FallInterval(int32_t level);

    // ---- pausing and holding ----
    // Pauses a running game or resumes a paused one; refused before the first game and after
    // its end.
    void TogglePause();
    // The resume check when the game's window becomes active: a paused game whose pause
    // window has been closed goes on.
    void FormActivate(bool pauseWindowShown);
    // Holds the game while a modal window is open; show() returns whether it started a game.
    template <class Show> bool RunModal(Show show);
    // Holds the game while its window is minimised, and lets it go on when restored.
    void SetHeld(bool held);
    // A piece is in the pit: the game runs, or is only held (minimised, under a modal window
    // or a question). Not before the first game, while paused, or after the end.
    bool PieceFalling() const { return gameStarted_ && !gameOver_ && !paused_; }

    // ---- scoring ----
    void SetCounter(TCounter counter, int32_t n);
    // The points of one landing that removed `layers` layers.
    void AddScore(int32_t layers);
    void CheckLevelUp();
    static int32_t LayerPoints(int32_t layers);
    // Plays the file of cue n (1..3, see CueFiles); nothing with the sound off.
    void PlayCue(uint16_t n);

    // ---- keys ----
    // By key code: the commands on keys other than letters (the shifts, sink and drop as
    // built in).
    void FormKeyDown(uint16_t key);
    // By character: the commands on letter keys (the turns and pause as built in), then the
    // catch-up of the fall timer.
    void FormKeyPress(char16_t key);
    // Carries out the command of a key; the piece commands only while the piece falls.
    void Execute(const TKeyCommand& command);
    // Space: the piece to the bottom at once, landing at the first tick 385 ms later.
    void HardDrop();
    // After every character: one forced fall step when a whole interval has gone unticked.
    void CatchUpFallTimer();

    IGameHost& Host;
    TTickClock& Clock;

private:
    TFallTimer& timer1_;
    TPitGrid& pit_;
    TStein& stein_;
    TRandom random_;
    int32_t nextIndex_ = 0;
    int32_t punkte_ = 0, steine_ = 0, reihen_ = 0, rekord_ = 0, level_ = 0;
    uint32_t tickStart_ = 0;
    bool gameStarted_ = false;
    bool assistedGame_ = false;
    bool paused_ = false;
    bool gameOver_ = false;
    bool held_ = false;
    bool runningBeforeHold_ = false;
};

template <class Show> bool TGameCycle::RunModal(Show show) {
    const bool wasRunning = timer1_.Enabled();
    timer1_.SetEnabled(false);
    const bool startedGame = show();
    if (!startedGame) timer1_.SetEnabled(wasRunning);
    if (timer1_.Enabled()) tickStart_ = Clock.GetTickCount();
    return startedGame;
}
