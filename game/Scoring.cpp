// Scoring: the status numbers, the points of a landing and the rise of the level.
#include "game/SpielFlaecheForm.h"

#include <QVariant>

namespace {
constexpr std::array<int32_t, 6> LayerPointTable = {0, 1, 3, 6, 12, 24};
constexpr int32_t EmptyPitBonus = 10000;
} // namespace

void TSpielFlaeche_Form::SetCounter(TCounterLabel* label, int32_t n) {
    label->Tag = n;
    label->setText(QString::number(n));
}

int32_t TSpielFlaeche_Form::LayerPoints(int32_t layers) {
    // More than five layers at once happen only with full layers left by the random scenario;
    // they earn what five earn.
    return LayerPointTable[static_cast<size_t>(std::clamp(layers, 0, 5))];
}

void TSpielFlaeche_Form::AddScore(int32_t layers) {
    const int32_t cubes = Stein.HighCube() + 1;
    const int32_t piecePoints = cubes * 6 * (Level_->Tag + Settings.Tiefe + 1 - Timer1.Tag);
    const int32_t layerPoints = LayerPoints(layers) * (Settings.StartLevel + 1) *
                                (8 - Settings.Breite) * (8 - Settings.Hoehe) *
                                (19 - Settings.Tiefe) * (Settings.BlockSet + 1);
    const int32_t bonus = Stein.PitEmpty() ? EmptyPitBonus : 0;
    const int32_t divisor = AssistedGame ? 3 : 1;
    SetCounter(Punkte, Punkte->Tag + (piecePoints + layerPoints + bonus) / divisor);
    if (ToolbarWin) ToolbarWin->setWindowTitle(Punkte->text());
}

void TSpielFlaeche_Form::CheckLevelUp() {
    const int32_t level = Level_->Tag;
    if (level >= 9) return;
    if (Steine->Tag >= 15 * (level + 1) * (Settings.Breite + Settings.Hoehe)) {
        SetCounter(Level_, level + 1);
        PlayCue(2);
    }
}
