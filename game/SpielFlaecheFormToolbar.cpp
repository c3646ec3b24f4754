// SPDX-License-Identifier: GPL-3.0-or-later
// Toolbar mode: the pit view alone in a small stay-on-top window titled with the score, and
// back into the main window. Switching never ends the game.
#include "game/FormWidgets.h"
#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"
#include "windows/ToolbarWindow.h"

#include <QWindow>

void TSpielFlaeche_Form::ToolbarClick() {
    Ui->Menus->Toolbar->trigger(); // flips its check mark, and the window follows it
}

void TSpielFlaeche_Form::ShowToolbarMode() {
    if (Ui->Menus->Toolbar->isChecked()) {
        delete Ui->ToolbarWin;
        auto* window = new TToolbarWin();
        // It has no menu: the keys of a new game and of the About window come with it.
        window->addActions({Ui->Menus->Neu, Ui->Menus->ber3DKavorn});
        window->setWindowTitle(Ui->Punkte->text());
        window->resize(Ui->SpielFlaeche->size());
        connect(window, &TToolbarWin::CloseRequested, this, [this] { ToolbarWinClose(); });
        connect(window, &TToolbarWin::Activated, this, [this] { FormActivate(); });
        connect(window, &TToolbarWin::Minimised, this, [this](bool m) { Cycle.SetHeld(m); });
        // The pit view keeps its width; its height follows the window. The picture is not
        // laid out or rendered again for it.
        connect(window, &TToolbarWin::Resized, this, [this, window] {
            if (Ui->SpielFlaeche->parentWidget() == window)
                Ui->SpielFlaeche->resize(Ui->SpielFlaeche->width(), window->height());
        });
        Ui->ToolbarWin = window;
        Ui->SpielFlaeche->setParent(window);
        Ui->SpielFlaeche->move(0, 0);
        Ui->SpielFlaeche->show();
        // Where the main window stood and how large it was, for the way back.
        PlaceBeforeToolbar = saveGeometry();
        hide();
        window->show();
        return;
    }
    Ui->SpielFlaeche->setParent(Ui->Client);
    Ui->SpielFlaeche->show();
    Ui->ScrollBox1->move(0, 0);
    restoreGeometry(PlaceBeforeToolbar);
    // A window mapped again without a position of its own is placed anew by the window
    // manager; this one asks for the place it had.
    if (QWindow* window = windowHandle()) window->setFramePosition(frameGeometry().topLeft());
    show();
    FormResize();
    if (Ui->ToolbarWin) {
        Ui->ToolbarWin->deleteLater(); // once the events pending for it have been handled
        Ui->ToolbarWin = nullptr;
    }
}

void TSpielFlaeche_Form::SpielFlaecheDblClick() {
    ToolbarClick();
}

void TSpielFlaeche_Form::ToolbarWinClose() {
    ToolbarClick();
}
