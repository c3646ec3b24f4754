// SPDX-License-Identifier: GPL-3.0-or-later
// The window's activation, handed to the game cycle, and the pause window's close. (The timer's
// tick and the keys go to the cycle directly.)
#include "game/FormWidgets.h"
#include "game/SpielFlaecheForm.h"
#include "windows/Highscore.h"
#include "windows/PauseForm.h"
#include "windows/ToolbarWindow.h"

void TSpielFlaeche_Form::FormActivate() {
    // While a name is being typed, the game's window leads the player back to the name field.
    if (Ui->Highscore->EntryOpen()) {
        Ui->Highscore->ReturnToNameField();
        return;
    }
    Cycle.FormActivate(Ui->PauseForm->isVisible());
}

void TSpielFlaeche_Form::PauseFormClosed() {
    // However the pause window was closed, the game goes on as after its "p": at once when
    // this window (or the detached one) is the active one already, else when it becomes so.
    // Looked at once the close has been handled, when the window system has settled which
    // window is active.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isActiveWindow() || (Ui->ToolbarWin && Ui->ToolbarWin->isActiveWindow()))
                FormActivate();
        },
        Qt::QueuedConnection);
}
