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
    case TCounter::Punkte: Punkte = n; break;
    case TCounter::Steine: Steine = n; break;
    case TCounter::Reihen: Reihen = n; break;
    case TCounter::Rekord: Rekord = n; break;
    case TCounter::Level: Level = n; break;
    }
    Host.ShowCounter(counter, n);
}

int32_t TGameCycle::LayerPoints(int32_t layers) {
    // More than five layers at once happen only with full layers left by the random scenario;
    // they earn what five earn.
    return LayerPointTable[static_cast<size_t>(std::clamp(layers, 0, 5))];
}

void TGameCycle::AddScore(int32_t layers) {
    const int32_t cubes = Stein.HighCube() + 1;
    const int32_t piecePoints = cubes * 6 * (Level + Settings.Tiefe + 1 - Timer1.Tag);
    const int32_t layerPoints = LayerPoints(layers) * (Settings.StartLevel + 1) *
                                (8 - Settings.Breite) * (8 - Settings.Hoehe) *
                                (19 - Settings.Tiefe) * (Settings.BlockSet + 1);
    const int32_t bonus = Pit.PitEmpty() ? EmptyPitBonus : 0;
    const int32_t divisor = AssistedGame ? 3 : 1;
    SetCounter(TCounter::Punkte, Punkte + (piecePoints + layerPoints + bonus) / divisor);
}

void TGameCycle::CheckLevelUp() {
    if (Level >= 9) return;
    if (Steine >= 15 * (Level + 1) * (Settings.Breite + Settings.Hoehe)) {
        SetCounter(TCounter::Level, Level + 1);
        PlayCue(2);
    }
}

void TGameCycle::PlayCue(uint16_t n) {
    if (!Settings.Ton || n < 1 || n > 3) return;
    Host.PlayCueFile(CueFiles[n]);
}
