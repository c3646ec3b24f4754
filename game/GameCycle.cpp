// The game cycle: new game, placing pieces, the fall tick with its grace tick, landing,
// the end of a game, pausing and the hold of modal windows.
#include "game/SpielFlaecheForm.h"
#include "model/Daten.h"
#include "windows/Highscore.h"
#include "windows/PauseForm.h"

#include <QFileInfo>

namespace {
// Indexed by level: level 0 waits 5275 between falls, level 9 only 55.
constexpr std::array<int32_t, 10> FallIntervals = {5275, 3352, 2143, 1319, 879,
                                                   549,  330,  220,  110,  55};
// PlayCue indexes this directly with cue numbers 1 to 3 and turns away every other number.
const std::array<QString, 4> CueFiles = {QString(), QStringLiteral("Reihe.mid"),
                                         QStringLiteral("Level.mid"),
                                         QStringLiteral("Verloren.mid")};
} // namespace

// The clamp keeps the index inside the table: level 12 falls as fast as level 9.
int32_t TSpielFlaeche_Form::FallInterval(int32_t level) {
    return FallIntervals[static_cast<size_t>(std::clamp(level, 0, 9))];
}

int32_t TSpielFlaeche_Form::ChoosePiece() {
    const int32_t n =
        TDaten::PiecesPerSet[static_cast<size_t>(std::clamp(Settings.BlockSet, 0, 2))];
    int32_t index;
    // Draws again until the piece is no larger than either side of the pit, so the set must hold
    // at least one that fits or the loop never ends.
    do {
        index = Random.Random(n);
    } while (TDaten::PieceSize[index] > Settings.Hoehe ||
             TDaten::PieceSize[index] > Settings.Breite);
    return index;
}

void TSpielFlaeche_Form::NewGame() {
    GameStarted = true;
    DatenText->setText(
        QStringLiteral("%1x%2x%3").arg(Settings.Breite).arg(Settings.Hoehe).arg(Settings.Tiefe));
    Game_Over->hide();
    Pause1->setChecked(false);
    PauseForm->close();
    Timer1.SetEnabled(false);
    // The table is chosen and loaded before ResetCounters, which reads its top score for the
    // Rekord panel.
    Highscore->SelectTable(ProgramDir, Settings.Breite, Settings.Hoehe, Settings.Tiefe,
                           Settings.BlockSet);
    Highscore->Load();
    AssistedGame = Settings.FehlerAnzeige || Settings.Vorschau;
    // NextPiece plays the piece already in NextIndex and then draws another, so the first must be
    // chosen here.
    NextIndex = ChoosePiece();
    ResetCounters();
    RefreshHelpArea();
    NextPiece();
    if (ToolbarWin) ToolbarWin->setWindowTitle(Punkte->text());
}

void TSpielFlaeche_Form::ResetCounters() {
    SpielFlaeche->Init(Settings.Breite, Settings.Hoehe, Settings.Tiefe, Settings.Schwierigkeit);
    SetCounter(Punkte, 0);
    SetCounter(Reihen, 0);
    SetCounter(Steine, 0);
    SetCounter(Level_, Settings.StartLevel);
    SetCounter(Rekord, Highscore->TopScore());
}

// The piece starts at depth 0 and must manage one step down. If it can't, the pit is full and the
// timer, which both callers have stopped, stays off.
void TSpielFlaeche_Form::NextPiece() {
    Stein.Init(SpielFlaeche, NextIndex, 1, 1, 0);
    NextIndex = ChoosePiece();
    if (Settings.Vorschau) DrawPreview();
    if (Stein.TryMove(0, 0, 1)) {
        Stein.Draw();
        Timer1.Tag = 0;
        Timer1.SetInterval(FallInterval(Level_->Tag));
        TickStart = Clock->GetTickCount();
        Timer1.SetEnabled(true);
        ShowDepthGauge();
        return;
    }
    Game_Over->show();
    Game_Over->raise();
    // Only a score above the lowest in the table gets cue 1; an equal one gets cue 3.
    PlayCue(Highscore->LowestScore() < Punkte->Tag ? 1 : 3);
    if (Settings.Wertung) Highscore->Enter(Punkte->Tag);
}

void TSpielFlaeche_Form::Timer1Timer() {
    --Timer1.Tag;
    if (Stein.TryMove(0, 0, 1)) {
        Stein.ShowTurn(-1, 0);
        return;
    }
    // Tag starts at 0 and drops by one each tick. After three falls it is -3; the first blocked
    // tick makes it -4, then 4, and waits. If the next tick is blocked too, Tag is 3 and the piece
    // lands.
    if (Timer1.Tag < 0) {
        Timer1.Tag = -Timer1.Tag; // the grace tick
        return;
    }
    Timer1.SetEnabled(false);
    PieceLanded();
    NextPiece();
}

void TSpielFlaeche_Form::PieceLanded() {
    Stein.Settle();
    if (Settings.FehlerAnzeige) Fehler_Ausgabe();
    SpielFlaeche->Render();
    SpielFlaeche->Present();
    ShowDepthGauge();
    // Grows by HighCube() + 1, not by one a piece: with HighCube() at 3, 12 becomes 16.
    SetCounter(Steine, Steine->Tag + Stein.HighCube() + 1);
    const int32_t layers = Stein.ClearFullLayers();
    AddScore(layers);
    if (layers > 0) {
        PlayCue(1);
        SetCounter(Reihen, Reihen->Tag + layers);
        SpielFlaeche->Render();
        SpielFlaeche->Present();
        ShowDepthGauge();
    }
    // Runs before NextPiece reads the level for its fall interval.
    CheckLevelUp();
}

void TSpielFlaeche_Form::TogglePause() {
    if (!GameStarted || !Game_Over->isHidden()) return;
    // The mark still shows the old state here: checked means paused, so the timer starts again.
    if (Pause1->isChecked()) {
        TickStart = Clock->GetTickCount();
        Timer1.SetEnabled(true);
    } else {
        Timer1.SetEnabled(false);
    }
    Pause1->setChecked(!Pause1->isChecked());
    if (Pause1->isChecked()) {
        const QPoint pitOnScreen = SpielFlaeche->mapToGlobal(QPoint(0, 0));
        PauseForm->move(pitOnScreen.x() + SpielFlaeche->width() / 2 - PauseForm->width() / 2,
                        pitOnScreen.y() + SpielFlaeche->height() / 2 - PauseForm->height() / 2);
        PauseForm->show();
    } else {
        PauseForm->close();
    }
}

// Ends a pause whose window has gone.
void TSpielFlaeche_Form::FormActivate() {
    if (Pause1->isChecked() && !PauseForm->isVisible()) TogglePause();
}

void TSpielFlaeche_Form::PlayCue(uint16_t n) {
    if (!Settings.Ton || n < 1 || n > 3) return;
    // Cue files are looked up by bare name in the current directory.
    if (!QFileInfo::exists(CueFiles[n])) return;
    Sound->Play(CueFiles[n]);
}
