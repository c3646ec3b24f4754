// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring: the status numbers, the points of a landing, the rise of the level and its cues.
#include "model/CueFiles.h"
#include "model/GameCycle.h"

#include <algorithm>

namespace {
constexpr std::array<int32_t, 6> LayerPointTable = {0, 1, 3, 6, 12, 24};
constexpr int32_t EmptyPitBonus = 10000;
} // namespace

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
    const int32_t piecePoints = cubes * 6 * (level_ + Settings.Tiefe + 1 - timer1_.Tag);
    const int32_t layerPoints = LayerPoints(layers) * (Settings.StartLevel + 1) *
                                (8 - Settings.Breite) * (8 - Settings.Hoehe) *
                                (19 - Settings.Tiefe) * (Settings.BlockSet + 1);
    const int32_t bonus = pit_.PitEmpty() ? EmptyPitBonus : 0;
    const int32_t divisor = assistedGame_ ? 3 : 1;
    SetCounter(TCounter::Punkte, punkte_ + (piecePoints + layerPoints + bonus) / divisor);
}

void TGameCycle::CheckLevelUp() {
    if (level_ >= 9) return;
    if (steine_ >= 15 * (level_ + 1) * (Settings.Breite + Settings.Hoehe)) {
        SetCounter(TCounter::Level, level_ + 1);
        PlayCue(2);
    }
}

void TGameCycle::PlayCue(uint16_t n) {
    if (!Settings.Ton || n < 1 || n > 3) return;
    Host.PlayCueFile(CueFiles[n]);
}
