// SPDX-License-Identifier: GPL-3.0-or-later
// Creation of the main window: its parts in their order and the creation handler def.
#include "game/SpielFlaecheForm.h"
#include "game/FormCommands.h"
#include "game/FormHost.h"
#include "game/FormLayout.h"
#include "game/FormWidgets.h"
#include "game/GameMenus.h"
#include "gamepad/Gamepad.h"
#include "storage/DataFolder.h"
#include "windows/Highscore.h"
#include "windows/Look.h"
#include "windows/PauseForm.h"
#include "windows/ToolbarWindow.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

#include <cstdlib>

namespace {
// The main window while it lives: an exit() of the process before it has closed (the
// toolkit's, when the display is gone) still keeps the result of its game.
TSpielFlaeche_Form* RunningGame = nullptr;
} // namespace

void TSpielFlaeche_Form::EndRunningGame() {
    if (RunningGame) RunningGame->EndWithoutDisplay();
}

TSpielFlaeche_Form::TSpielFlaeche_Form(const TFormEnvironment& env, QWidget* parent)
    : QMainWindow(parent), OwnClock(env.Clock ? nullptr : std::make_unique<TSystemTickClock>()),
      Ui(std::make_unique<TFormWidgets>()), Layout(std::make_unique<TFormLayout>(*this, *Ui)),
      Host(std::make_unique<TFormHost>(*Ui, *Layout, Cycle, env.Sound)),
      Cycle(*Host, env.Clock ? *env.Clock : *OwnClock, FallTimer, PitGrid, Piece),
      Commands(std::make_unique<TFormCommands>(*this, *Ui, Cycle, *Layout, *Host, env.Dialogs)) {
    Host->ProgramDir = env.ProgramDir;
    setWindowTitle(GameTitle());
    if (const QScreen* s = screen()) Layout->SetDensity(s->logicalDotsPerInch());
    Ui->PauseForm = env.PauseForm ? env.PauseForm : new TPauseForm(this, Layout->DesignScale);
    Ui->PauseForm->Keys = &Settings.Keys;
    connect(Ui->PauseForm, &TPauseForm::Closed, this, [this] { PauseFormClosed(); });
    // The desktop session ends: a name entry still open is kept with what has been typed.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this] { Ui->Highscore->ConfirmEntry(); });
    Layout->HelpAreaResized = [this] { Host->RefreshHelpArea(); };
    Ui->Build(*this, *Layout, Cycle.Pit());
    Host->ConnectPitView();
    BuildMenus();
    qApp->installEventFilter(this); // the key preview
    def();
    RunningGame = this;
    static const bool atExit = std::atexit(EndRunningGame) == 0;
    Q_UNUSED(atExit);
    if (env.Gamepad) ConnectGamepad(*env.Gamepad);
}

TSpielFlaeche_Form::~TSpielFlaeche_Form() {
    if (RunningGame == this) RunningGame = nullptr;
    qApp->removeEventFilter(this);
    if (Gamepad) {
        Gamepad->Act = nullptr;
        Gamepad->GameRunning = nullptr;
        Gamepad->Control.Buttons = nullptr;
        Gamepad->disconnect(this);
    }
    if (Ui->ToolbarWin) {
        Ui->SpielFlaeche->setParent(Ui->Client); // the pit view belongs to this window
        delete Ui->ToolbarWin;
    }
}

std::unique_ptr<QWidget> MakeMainWindow(const TFormEnvironment& env) {
    return std::make_unique<TSpielFlaeche_Form>(env);
}

TSpielFlaeche_Form::TParts TSpielFlaeche_Form::Parts() {
    return {Cycle, PitGrid, Piece, *Ui, *Host, *Layout, *Commands, Closing};
}

QWidget* TSpielFlaeche_Form::ShownWindow() {
    if (Ui->ToolbarWin && Ui->ToolbarWin->isVisible()) return Ui->ToolbarWin;
    return this;
}

void TSpielFlaeche_Form::def() {
    // 1. The design size, fitted to the screen.
    Layout->TakeDesignSize();
    // 2. (The cycle begins with no game started.)
    Closing = false;
    // 3. The folder of the player's files (the player's data folder, not the program's own,
    // which is not writable once installed), with its closing separator.
    QString& ProgramDir = Host->ProgramDir;
    if (ProgramDir.isEmpty())
        ProgramDir =
            QFile::decodeName(QByteArray::fromStdString(PlayerDataFolder().string())) + u'/';
    // 4.
    Cycle.Randomize();
    // 5. Defaults.
    Settings = TGameSettings{};
    // 6. The settings file; a missing file or key leaves the defaults.
    Commands->LoadSettings(ProgramDir);
    // 7. The depth gauge's bars in the depth colours.
    Ui->ShowDepthColours(Settings.DepthColours);
    // 8. The menus show the settings, the difficulties above the limit disabled.
    Ui->Menus->ShowSettings(Settings);
    // 9.
    Cycle.NoteAssistance();
    // 11.
    Cycle.SetCounter(TCounter::Level, Settings.StartLevel);
    // 12. The pit, pre-filled when the difficulty asks for it, and rendered.
    Cycle.InitPit();
    // 13.
    Ui->Highscore = new THighscore(this);
    Ui->Highscore->Keeper = &Host->Scores;
    connect(Ui->Highscore, &THighscore::WriteFailed, this,
            [this](const QString& path) { Commands->ShowCannotWrite(path); });
    Host->FileTooLarge = [this](const QString& path) { Commands->ShowTooLarge(path); };
    Ui->Highscore->EndAction = Ui->Menus->Ende1;
    Ui->Highscore->Ticks = [this] { return Cycle.Clock.GetTickCount(); };
    Host->LoadHighscoreTable(Settings.Breite, Settings.Hoehe, Settings.Tiefe, Settings.BlockSet);
    Cycle.SetCounter(TCounter::Rekord, Host->TopScore());
    // 14.
    Host->ShowPitSize(Settings.Breite, Settings.Hoehe, Settings.Tiefe);
}

void TSpielFlaeche_Form::Ende1Click() {
    close();
}
