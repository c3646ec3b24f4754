// SPDX-License-Identifier: GPL-3.0-or-later
// The game cycle: new game, placing pieces, the fall tick with its grace tick, landing and its
// score (the status numbers, the points of a landing, the rise of the level and its cues), the
// end of a game, pausing and the hold of modal windows.
#include "model/GameCycle.h"

#include "model/CueFiles.h"
#include "model/Daten.h"

#include <algorithm>

namespace {
// Milliseconds per fall step, by level 0 to 9.
constexpr std::array<int32_t, 10> FallIntervals = {5275, 3352, 2143, 1319, 879,
                                                   549,  330,  220,  110,  55};
// By the number of layers removed at once, before the factors that AddScore applies.
constexpr std::array<int32_t, 6> LayerPointTable = {0, 1, 3, 6, 12, 24};
constexpr int32_t EmptyPitBonus = 10000;
} // namespace

TGameCycle::TGameCycle(IGameHost& host, TTickClock& clock, TFallTimer& timer, TPitGrid& pit,
                       TStein& stein)
    : Host(host), Clock(clock), timer1_(timer), pit_(pit), stein_(stein) {
    // From here on each start, stop or new interval of a running timer is passed on to the host,
    // which keeps the real one.
    timer1_.Driver = &Host;
    stein_.Pit = &pit_;
}

int32_t TGameCycle::FallInterval(int32_t level) {
    // A level outside the table gets the nearest end: 12 falls as fast as 9, at 55 ms.
    return FallIntervals[static_cast<size_t>(std::clamp(level, 0, 9))];
}

// Draws again until a shape fits. The size is the longest extent on any axis, so a bar of four is
// passed over in a pit three wide even if it would stand upright. Shape 0, of size 1, is in each
// set and lets the loop end in any pit at least one cell wide and high.
int32_t TGameCycle::ChoosePiece() {
    const int32_t n =
        TDaten::PiecesPerSet[static_cast<size_t>(std::clamp(Settings.BlockSet, 0, 2))];
    int32_t index;
    do {
        index = random_.Random(n);
    } while (TDaten::PieceSize[index] > Settings.Hoehe ||
             TDaten::PieceSize[index] > Settings.Breite);
    return index;
}

int32_t TGameCycle::FilledLayers() const {
    const int32_t highestOffered = SchwierigkeitLimit(Settings.Tiefe, Settings.BlockSet) - 1;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow: a limit of 0 would otherwise give -1.
    return std::clamp(Settings.Schwierigkeit, 0, std::max(0, highestOffered));
}

void TGameCycle::NewGame() {
    gameStarted_ = true;
    Host.ShowPitSize(Settings.Breite, Settings.Hoehe, Settings.Tiefe);
    gameOver_ = false;
    Host.ShowGameOver(false);
    paused_ = false;
    Host.ShowPaused(false);
    timer1_.SetEnabled(false);
    // Loaded before the counters are reset, because ResetCounters takes the record from the host's
    // top score.
    Host.LoadHighscoreTable(Settings.Breite, Settings.Hoehe, Settings.Tiefe, Settings.BlockSet);
    NoteAssistance();
    // Drawn before the pit is filled from the same generator; swapping the two would change the
    // game that a given seed plays.
    nextIndex_ = ChoosePiece();
    ResetCounters();
    Host.RefreshHelpArea();
    NextPiece();
}

void TGameCycle::InitPit() {
    pit_.InitGrid(Settings.Breite, Settings.Hoehe, Settings.Tiefe, FilledLayers(),
                  Settings.Szenario, random_);
    Host.PitRebuilt();
}

void TGameCycle::ResetCounters() {
    InitPit();
    SetCounter(TCounter::Punkte, 0);
    SetCounter(TCounter::Reihen, 0);
    SetCounter(TCounter::Steine, 0);
    // Must be set before the first piece is placed, which takes its fall interval from the level.
    SetCounter(TCounter::Level, Settings.StartLevel);
    SetCounter(TCounter::Rekord, Host.TopScore());
    // The gauge shows the new pit, also when its first piece will not fit.
    Host.ShowDepthGauge(pit_.StackHeight());
}

void TGameCycle::PlacePiece(int32_t index) {
    stein_.Init(&pit_, index, 1, 1, 0);
    nextIndex_ = ChoosePiece();
    if (Settings.Vorschau) Host.DrawPreview(nextIndex_);
    // The piece starts one step above its first place, and this step is also the test for the end
    // of the game: if it is blocked, the timer is not started again.
    if (stein_.TryMove(0, 0, 1)) {
        stein_.Draw();
        timer1_.Tag = 0;
        timer1_.SetInterval(FallInterval(level_));
        tickStart_ = Clock.GetTickCount();
        timer1_.SetEnabled(true);
        Host.ShowDepthGauge(pit_.StackHeight());
        return;
    }
    gameOver_ = true;
    Host.ShowGameOver(true);
    // Only a score above the lowest in the table gets cue 1; an equal one gets cue 3.
    PlayCue(Host.LowestScore() < punkte_ ? 1 : 3);
    if (Settings.Wertung) Host.EnterHighscore(punkte_);
}

// Tag counts down once per tick. After four falls it is -4; a blocked fifth tick makes it -5, then
// 5, and the piece stays movable for one more interval. If the sixth is blocked too, Tag is 4, no
// longer negative, and the piece lands with its number of falls in Tag.
void TGameCycle::Timer1Timer() {
    --timer1_.Tag;
    if (stein_.TryMove(0, 0, 1)) {
        stein_.ShowTurn(-1, 0, Settings.Animation);
        return;
    }
    if (timer1_.Tag < 0) {
        timer1_.Tag = -timer1_.Tag; // the grace tick
        return;
    }
    timer1_.SetEnabled(false);
    PieceLanded();
    NextPiece();
}

void TGameCycle::PieceLanded() {
    stein_.Settle();
    if (Settings.FehlerAnzeige) Host.Fehler_Ausgabe();
    Host.RenderPit();
    Host.ShowDepthGauge(pit_.StackHeight());
    // Steine counts cubes, not pieces: a piece of four adds 4.
    SetCounter(TCounter::Steine, steine_ + stein_.HighCube() + 1);
    const int32_t layers = stein_.ClearFullLayers();
    // Comes after the clearing, so that an emptied pit earns its bonus, and before CheckLevelUp,
    // so that the landing is scored at the level it was played at.
    AddScore(layers);
    if (layers > 0) {
        PlayCue(1);
        SetCounter(TCounter::Reihen, reihen_ + layers);
        Host.RenderPit();
        Host.ShowDepthGauge(pit_.StackHeight());
    }
    CheckLevelUp();
}

void TGameCycle::TogglePause() {
    if (!gameStarted_ || gameOver_) return;
    if (paused_) {
        // Starting the timer begins a full interval, so the start time is taken anew with it.
        tickStart_ = Clock.GetTickCount();
        timer1_.SetEnabled(true);
    } else {
        timer1_.SetEnabled(false);
    }
    paused_ = !paused_;
    Host.ShowPaused(paused_);
}

void TGameCycle::FormActivate(bool pauseWindowShown) {
    if (paused_ && !pauseWindowShown) TogglePause();
}

void TGameCycle::SetHeld(bool held) {
    // A repeated hold must not get past here: it would find the timer already stopped, note that
    // as the state before, and the game would not go on when let go.
    if (held == held_) return;
    held_ = held;
    if (held) {
        runningBeforeHold_ = timer1_.Enabled();
        timer1_.SetEnabled(false);
        return;
    }
    // Whatever stopped the game meanwhile (a pause, its end) keeps it stopped.
    if (runningBeforeHold_ && !paused_ && !gameOver_) {
        tickStart_ = Clock.GetTickCount();
        timer1_.SetEnabled(true);
    }
}

// ---- scoring ----

void TGameCycle::SetCounter(TCounter counter, int32_t n) {
    switch (counter) {
    case TCounter::Punkte: punkte_ = n; break;
    case TCounter::Steine: steine_ = n; break;
    case TCounter::Reihen: reihen_ = n; break;
    case TCounter::Rekord: rekord_ = n; break;
    case TCounter::Level: level_ = n; break;
    }
    Host.ShowCounter(counter, n);
}

int32_t TGameCycle::LayerPoints(int32_t layers) {
    // More than five layers at once happen only with full layers left by the random scenario;
    // they earn what five earn.
    return LayerPointTable[static_cast<size_t>(std::clamp(layers, 0, 5))];
}

void TGameCycle::AddScore(int32_t layers) {
    const int32_t cubes = stein_.HighCube() + 1;
    // Four cubes at level 2 in a pit 12 deep, landing with Tag 4, earn 4 * 6 * (2 + 12 + 1 - 4) =
    // 264.
    const int32_t piecePoints = cubes * 6 * (level_ + Settings.Tiefe + 1 - timer1_.Tag);
    // Counts the level the game started at, not the one reached. Two layers in a 5 by 5 by 12 pit,
    // from level 0 with set 0, earn 3 * 1 * 3 * 3 * 7 * 1 = 189.
    const int32_t layerPoints = LayerPoints(layers) * (Settings.StartLevel + 1) *
                                (8 - Settings.Breite) * (8 - Settings.Hoehe) *
                                (19 - Settings.Tiefe) * (Settings.BlockSet + 1);
    const int32_t bonus = pit_.PitEmpty() ? EmptyPitBonus : 0;
    const int32_t divisor = assistedGame_ ? 3 : 1;
    // The sum is divided once, rounding down: 264 + 189 = 453 gives 151 in an assisted game.
    SetCounter(TCounter::Punkte, punkte_ + (piecePoints + layerPoints + bonus) / divisor);
}

void TGameCycle::CheckLevelUp() {
    if (level_ >= 9) return;
    // In a 5 by 5 pit level 0 ends at 150 cubes and level 1 at 300. The count starts at 0 whatever
    // the starting level, and one landing raises the level by one at most; the faster fall begins
    // with the next piece.
    if (steine_ >= 15 * (level_ + 1) * (Settings.Breite + Settings.Hoehe)) {
        SetCounter(TCounter::Level, level_ + 1);
        PlayCue(2);
    }
}

void TGameCycle::PlayCue(uint16_t n) {
    // The range test also keeps the index within CueFiles.
    if (!Settings.Ton || n < 1 || n > 3) return;
    Host.PlayCueFile(CueFiles[n]);
}
