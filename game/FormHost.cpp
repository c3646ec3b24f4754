// SPDX-License-Identifier: GPL-3.0-or-later
// What the game cycle asks of the main window: the pit, the status panels, the signs, the side
// displays (at the end), the sound, the highscore table and the real timer.
#include "game/FormHost.h"
#include "game/FormLayout.h"
#include "game/FormWidgets.h"
#include "game/GameLog.h"
#include "game/GameMenus.h"
#include "model/Daten.h"
#include "model/GameCycle.h"
#include "render/SideDisplay.h"
#include "windows/Highscore.h"
#include "windows/PauseForm.h"
#include "windows/ScreenFit.h"
#include "windows/ToolbarWindow.h"

#include "storage/DataFolder.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>

namespace {

// The help area's picture at the paint box's size; a new or resized one starts black.
QImage& HelpImage(TPaintBox* box) {
    if (box->Image.size() != box->size() || box->Image.format() != QImage::Format_RGB32) {
        box->Image = QImage(box->size(), QImage::Format_RGB32);
        box->Image.fill(Qt::black);
    }
    return box->Image;
}

} // namespace

TFormHost::TFormHost(TFormWidgets& ui, TFormLayout& layout, TGameCycle& cycle, ISoundPlayer* sound)
    : Ui(ui), Layout(layout), Cycle(cycle), Sound(sound ? sound : &Silence) {
    Timer1.setTimerType(Qt::PreciseTimer);
    // The fall timer's real tick: the grace tick, the fall of a layer, the landing.
    QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { Cycle.Timer1Timer(); });
    CueProgramFolder = QCoreApplication::applicationDirPath();
}

void TFormHost::ConnectPitView() {
    Ui.SpielFlaeche->Projektion = &Projektion;
    Ui.PitPicture->Projektion = &Projektion;
    Ui.PitPicture->Settings = &Cycle.Settings;
    Projektion.Pit = &Cycle.Pit();
    SteinView.Pit = Ui.SpielFlaeche;
    SteinView.PitPicture = Ui.PitPicture.get();
    SteinView.Projektion = &Projektion;
    Frames.Widget = Ui.SpielFlaeche;
    SteinView.Frames = &Frames;
    Cycle.ShowPieceOn(&SteinView);
}

void TFormHost::TimerChanged(bool running, int32_t intervalMs) {
    if (running)
        Timer1.start(intervalMs); // a full interval from now
    else
        Timer1.stop();
}

void TFormHost::PitRebuilt() {
    Layout.PlacePitView();
    DrawPitPicture();
}

void TFormHost::DrawPitPicture() {
    Ui.PitPicture->Render(Ui.SpielFlaeche->DeviceSize(), Ui.SpielFlaeche->devicePixelRatioF());
}

void TFormHost::PresentPit() {
    Ui.SpielFlaeche->Present(Ui.PitPicture->Picture);
}

void TFormHost::RenderPit() {
    DrawPitPicture();
    PresentPit();
}

void TFormHost::ShowCounter(TCounter counter, int32_t n) {
    QLabel* label = nullptr;
    switch (counter) {
    case TCounter::Punkte: label = Ui.Punkte; break;
    case TCounter::Steine: label = Ui.Steine; break;
    case TCounter::Reihen: label = Ui.Reihen; break;
    case TCounter::Rekord: label = Ui.Rekord; break;
    case TCounter::Level: label = Ui.Level_; break;
    }
    label->setText(QString::number(n));
    // The detached toolbar window carries the score as its title.
    if (counter == TCounter::Punkte && Ui.ToolbarWin)
        Ui.ToolbarWin->setWindowTitle(Ui.Punkte->text());
}

void TFormHost::ShowPitSize(int32_t breite, int32_t hoehe, int32_t tiefe) {
    Ui.DatenText->setText(QStringLiteral("%1x%2x%3").arg(breite).arg(hoehe).arg(tiefe));
}

void TFormHost::ShowGameOver(bool shown) {
    Ui.Game_Over->setVisible(shown);
    if (shown) Ui.Game_Over->raise();
}

void TFormHost::ShowPaused(bool paused) {
    Ui.Menus->Pause1->setChecked(paused);
    if (!paused) {
        Ui.PauseForm->close();
        return;
    }
    // Centred on the pit as it lies on the screen.
    const QPoint pitOnScreen = Ui.SpielFlaeche->mapToGlobal(QPoint(0, 0));
    Ui.PauseForm->move(pitOnScreen.x() + Ui.SpielFlaeche->width() / 2 - Ui.PauseForm->width() / 2,
                       pitOnScreen.y() + Ui.SpielFlaeche->height() / 2 -
                           Ui.PauseForm->height() / 2);
    MoveInside(Ui.PauseForm, AvailableArea(Ui.SpielFlaeche));
    Ui.PauseForm->show();
}

void TFormHost::PlayCueFile(const std::string& fileName) {
    // The working folder first, then the player's, the installed cues and the program's
    // folder; a cue found nowhere is silent.
    const auto local = [](const QString& folder) {
        return std::filesystem::path(QFile::encodeName(folder).toStdString());
    };
    std::error_code ec; // a working folder that is gone is skipped
    const std::filesystem::path found = FindInFolders(
        CueFolders(std::filesystem::current_path(ec), local(ProgramDir), local(CueProgramFolder)),
        fileName);
    if (found.empty()) return;
    Sound->Play(QFile::decodeName(QByteArray::fromStdString(found.string())));
}

void TFormHost::LoadHighscoreTable(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t blockSet) {
    // A name entry still open is confirmed first, into the table it was made for.
    Ui.Highscore->ConfirmEntry();
    Scores.SelectTable(std::filesystem::path(QFile::encodeName(ProgramDir).toStdString()), breite,
                       hoehe, tiefe, blockSet);
    const SafeFile::ReadStatus status = Scores.Load();
    Ui.Highscore->TableLoaded();
    const QString path = QFile::decodeName(QByteArray::fromStdString(Scores.FilePath()));
    if (status != SafeFile::ReadStatus::Read)
        qCInfo(lcFiles) << "highscore file" << path << "not read:" << ReadStatusText(status);
    if (status == SafeFile::ReadStatus::TooLarge && FileTooLarge) FileTooLarge(path);
}

int32_t TFormHost::TopScore() {
    return Scores.TopScore();
}

int32_t TFormHost::LowestScore() {
    return Scores.LowestScore();
}

void TFormHost::EnterHighscore(int32_t score) {
    Ui.Highscore->Enter(score);
}

// ---- the side displays: the depth gauge, the next-piece preview and the error display ----

void TFormHost::ShowDepthGauge(int32_t n) {
    // The bars stand on the gauge's inner bottom edge, each on top of the one below, so the
    // visible ones always form one column with bar 1 lowest.
    const QRect inner = Ui.TiefenZeigerPanel->contentsRect();
    int32_t top = inner.y() + inner.height();
    for (int32_t i = 1; i <= 18; ++i) {
        QFrame* bar = Ui.DepthPanels[i];
        top -= bar->height();
        if (i <= n) {
            bar->setGeometry(inner.x(), top, inner.width(), bar->height());
            bar->show();
        } else {
            bar->hide();
        }
    }
}

void TFormHost::DrawPreview(int32_t pieceIndex) {
    TPieceShape shape;
    TDaten::Hole_Daten(static_cast<uint8_t>(pieceIndex), shape);
    TCanvas canvas(HelpImage(Ui.HilfeFlaeche));
    SideDisplay::DrawPreview(canvas, shape, Cycle.Settings.Breite, Cycle.Settings.Hoehe);
    Ui.HilfeFlaeche->update();
}

void TFormHost::DrawErrorGrid() {
    TCanvas canvas(HelpImage(Ui.HilfeFlaeche));
    SideDisplay::DrawErrorGrid(canvas, Cycle.Settings.Breite, Cycle.Settings.Hoehe);
    Ui.HilfeFlaeche->update();
}

void TFormHost::Fehler_Ausgabe() {
    TCanvas canvas(HelpImage(Ui.HilfeFlaeche));
    SideDisplay::DrawErrorCells(canvas, Cycle.Pit(), Cycle.Settings.Breite, Cycle.Settings.Hoehe,
                                Cycle.Settings.Tiefe, Cycle.Settings.DepthColours);
    Ui.HilfeFlaeche->update();
}

void TFormHost::RefreshHelpArea() {
    if (Cycle.Settings.FehlerAnzeige) {
        DrawErrorGrid();
        Fehler_Ausgabe();
        return;
    }
    ClearHelpArea();
    if (Cycle.Settings.Vorschau && Cycle.GameStarted()) DrawPreview(Cycle.NextIndex());
}

void TFormHost::ClearHelpArea() {
    TCanvas canvas(HelpImage(Ui.HilfeFlaeche));
    SideDisplay::ClearArea(canvas);
    Ui.HilfeFlaeche->update();
}
