// SPDX-License-Identifier: GPL-3.0-or-later
// The key preview: the window sees every key before its controls and turns it into a
// virtual-key code and characters once; the game cycle acts on them.
#include "game/FormWidgets.h"
#include "game/SpielFlaecheForm.h"
#include "windows/KeyTranslation.h"
#include "windows/ToolbarWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

// Every key pressed in this window (or in the detached toolbar window) reaches the handlers
// here, before any control, through a filter on the whole application. After the handlers the
// key goes no further: no control of the window takes keys of its own, and letting the press
// climb to the parents would bring it through this filter again. Only the Alt key itself goes
// on (it opens the menu bar). An open menu keeps its keys: it is a window of its own. The menu
// bar itself, highlighted after a menu has closed or Alt was tapped, takes none, or it would
// read the turn keys as its mnemonics ("e" opens "Set", "s" then "e" ends the program); the
// focus goes back to the client area, which ends the bar's highlight.
//
// The function keys are the menu items' shortcuts ("Neu" on F2, "Über 3D-Kavorn" on F6, ...):
// a shortcut takes its key before it gets here, so one press acts once. The detached toolbar
// window carries the items of F2 and F6 as well. While another window (the pause window, a
// dialog) is active, the filter keeps out.
bool TSpielFlaeche_Form::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick && watched == Ui->SpielFlaeche) {
        SpielFlaecheDblClick();
        return true;
    }
    if (type != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    QWidget* window = widget->window();
    if (window != this && (!Ui->ToolbarWin || window != Ui->ToolbarWin)) return false;
    if (!window->isEnabled()) return false; // a disabled window takes no keys
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (qobject_cast<QMenuBar*>(widget)) {
        if (QApplication::activePopupWidget() || keyEvent->key() == Qt::Key_Alt) return false;
        Ui->Client->setFocus(Qt::OtherFocusReason);
    }
    const TTranslatedKey key = TranslateKey(*keyEvent);
    Cycle.FormKeyDown(key.Code);
    for (const QChar ch : key.Chars) Cycle.FormKeyPress(ch.unicode());
    return keyEvent->key() != Qt::Key_Alt;
}
