// What the game cycle asks of the main window: the pit, the status panels, the signs, the side
// displays, the sound, the highscore table and the real timer.
#include "game/FormLayout.h"
#include "game/FormWidgets.h"
#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"
#include "model/Daten.h"
#include "windows/Highscore.h"
#include "windows/PauseForm.h"
#include "windows/ScreenFit.h"
#include "windows/ToolbarWindow.h"

#include <QFileInfo>

void TSpielFlaeche_Form::TimerChanged(bool running, int32_t intervalMs) {
    if (running)
        Timer1.start(intervalMs); // a full interval from now
    else
        Timer1.stop();
}

void TSpielFlaeche_Form::PitRebuilt() {
    Layout->PlacePitView();
    Ui->SpielFlaeche->Render();
}

void TSpielFlaeche_Form::RenderPit() {
    Ui->SpielFlaeche->Render();
    Ui->SpielFlaeche->Present();
}

void TSpielFlaeche_Form::ShowCounter(TCounter counter, int32_t n) {
    QLabel* label = nullptr;
    switch (counter) {
    case TCounter::Punkte: label = Ui->Punkte; break;
    case TCounter::Steine: label = Ui->Steine; break;
    case TCounter::Reihen: label = Ui->Reihen; break;
    case TCounter::Rekord: label = Ui->Rekord; break;
    case TCounter::Level: label = Ui->Level_; break;
    }
    label->setText(QString::number(n));
    // The detached toolbar window carries the score as its title.
    if (counter == TCounter::Punkte && ToolbarWin) ToolbarWin->setWindowTitle(Ui->Punkte->text());
}

void TSpielFlaeche_Form::ShowPitSize(int32_t breite, int32_t hoehe, int32_t tiefe) {
    Ui->DatenText->setText(QStringLiteral("%1x%2x%3").arg(breite).arg(hoehe).arg(tiefe));
}

void TSpielFlaeche_Form::ShowGameOver(bool shown) {
    Ui->Game_Over->setVisible(shown);
    if (shown) Ui->Game_Over->raise();
}

void TSpielFlaeche_Form::ShowPaused(bool paused) {
    Menus->Pause1->setChecked(paused);
    if (!paused) {
        PauseForm->close();
        return;
    }
    // Centred on the pit as it lies on the screen.
    const QPoint pitOnScreen = Ui->SpielFlaeche->mapToGlobal(QPoint(0, 0));
    PauseForm->move(pitOnScreen.x() + Ui->SpielFlaeche->width() / 2 - PauseForm->width() / 2,
                    pitOnScreen.y() + Ui->SpielFlaeche->height() / 2 - PauseForm->height() / 2);
    MoveInside(PauseForm, AvailableArea(Ui->SpielFlaeche));
    PauseForm->show();
}

void TSpielFlaeche_Form::PlayCueFile(const std::string& fileName) {
    // Cue files are looked up by bare name in the current directory; a missing one is silent.
    const QString name = QString::fromStdString(fileName);
    if (!QFileInfo::exists(name)) return;
    Sound->Play(name);
}

void TSpielFlaeche_Form::LoadHighscoreTable(int32_t breite, int32_t hoehe, int32_t tiefe,
                                            int32_t blockSet) {
    Highscore->SelectTable(ProgramDir, breite, hoehe, tiefe, blockSet);
    Highscore->Load();
}

int32_t TSpielFlaeche_Form::TopScore() {
    return Highscore->TopScore();
}

int32_t TSpielFlaeche_Form::LowestScore() {
    return Highscore->LowestScore();
}

void TSpielFlaeche_Form::EnterHighscore(int32_t score) {
    Highscore->Enter(score);
}
