// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepad in the game: its commands handed to the game cycle like the keys', Start and Back,
// and the pause when a pad is pulled out.
#include "game/FormCommands.h"
#include "game/FormWidgets.h"
#include "game/SpielFlaecheForm.h"
#include "gamepad/Gamepad.h"
#include "windows/HelpWindow.h"
#include "windows/PauseForm.h"
#include "windows/ToolbarWindow.h"

#include <QApplication>

void TSpielFlaeche_Form::ConnectGamepad(TGamepad& gamepad) {
    Gamepad = &gamepad;
    Commands->Gamepad = &gamepad;
    gamepad.Control.Buttons = &Settings.Buttons;
    gamepad.GameRunning = [this] { return Cycle.Timer1().Enabled(); };
    gamepad.Act = [this](const TPadAction& action) { PadAction(action); };
    // A pad connected, or the last one pulled out: the help shows its buttons or not.
    connect(&gamepad, &TGamepad::ConnectedChanged, this,
            [this](bool connected) { Commands->ShowPadButtons(connected); });
    Commands->ShowPadButtons(gamepad.Connected());
}

void TSpielFlaeche_Form::PadAction(const TPadAction& action) {
    if (action.Kind == TPadAction::TKind::Pulled) {
        // As a console does: the game waits for the player to take up a pad again.
        if (Cycle.Timer1().Enabled() && !Cycle.Paused()) Cycle.TogglePause();
        return;
    }
    // A modal window (a dialog, a question, the name entry) keeps the pad out, also while the
    // window system has still to make it the active one.
    if (QApplication::activeModalWidget() || !isEnabled()) return;
    const QWidget* active = QApplication::activeWindow();
    const bool gameWindow = active == this || (Ui->ToolbarWin && active == Ui->ToolbarWin);
    const bool pauseWindow = active == Ui->PauseForm && Cycle.Paused();
    if (action.Kind == TPadAction::TKind::NewGame) {
        if (gameWindow || pauseWindow) NeuClick();
        return;
    }
    if (action.Kind != TPadAction::TKind::Command) return;
    if (gameWindow || (pauseWindow && action.Command == TGameCommand::Pause))
        Cycle.Execute(CommandAction(action.Command));
}
