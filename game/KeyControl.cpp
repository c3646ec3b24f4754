// Keyboard control of the piece: the window sees every key before its controls, turns it into
// a virtual-key code and characters once, and acts by the two key tables.
#include "game/KeyTranslation.h"
#include "game/SpielFlaecheForm.h"
#include "model/KeyCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace {
constexpr int32_t DropInterval = 385; // ms from a hard drop to the tick that lands the piece
} // namespace

void TSpielFlaeche_Form::FormKeyDown(uint16_t key) {
    const TKeyCommand command = CommandForKey(key);
    if (command.OnlyWhileRunning && !Timer1.Enabled()) return;
    switch (command.Action) {
    case TKeyAction::Move:
        if (Stein.TryMove(command.Dx, command.Dy, command.Dz)) Stein.ShowTurn(0, 0);
        break;
    case TKeyAction::Drop: HardDrop(); break;
    case TKeyAction::NewGame: NewGame(); break;
    case TKeyAction::About: Informieren(); break;
    default: break;
    }
}

void TSpielFlaeche_Form::FormKeyPress(char16_t key) {
    const TKeyCommand command = CommandForChar(key);
    if (command.Action == TKeyAction::Turn && Timer1.Enabled()) {
        if (Stein.TryTurn(command.Axis, command.Angle)) Stein.ShowTurn(command.Axis, command.Angle);
    } else if (command.Action == TKeyAction::Pause) {
        TogglePause();
    }
    CatchUpFallTimer();
}

void TSpielFlaeche_Form::HardDrop() {
    if (!Timer1.Enabled()) return;
    if (!Stein.TryMove(0, 0, 1)) return; // resting already: the timer keeps its interval and tag
    while (Stein.TryMove(0, 0, 1)) {
    }
    Stein.ShowTurn(0, 0);
    Timer1.Tag = 1; // the next tick lands it without a grace tick
    Timer1.SetEnabled(false);
    Timer1.SetInterval(DropInterval);
    TickStart = Clock->GetTickCount();
    Timer1.SetEnabled(true);
}

void TSpielFlaeche_Form::CatchUpFallTimer() {
    if (!Timer1.Enabled()) return;
    // Counted modulo 2^32, so the step still comes when the tick count wraps.
    const uint32_t elapsed = TicksSince(TickStart, Clock->GetTickCount());
    if (elapsed <= static_cast<uint32_t>(Timer1.Interval())) return;
    Timer1Timer();
    TickStart = Clock->GetTickCount();
}

// Every key pressed in this window (or in the detached toolbar window) reaches the handlers
// here, before any control, through a filter on the whole application. After the handlers the
// key goes no further: no control of the window takes keys of its own, and letting the press
// climb to the parents would bring it through this filter again. Only the Alt key itself goes
// on (it opens the menu bar), and keys meant for the menu bar while it has the focus.
//
// F2 and F6 are also the shortcuts of "Neu" and "Über 3D-Kavorn". Here the handlers serve both
// keys, and the shortcut-override query for them is answered "taken", so the menu items' own
// shortcuts stay silent and one press acts once. The toolbar window has no menu, and there the
// handlers alone serve the keys anyway. While another window (the pause window, a dialog) is
// active, the filter keeps out and the menu shortcut does the work.
bool TSpielFlaeche_Form::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || qobject_cast<QMenuBar*>(widget)) return false;
    QWidget* window = widget->window();
    if (window != this && (!ToolbarWin || window != ToolbarWin)) return false;
    if (!window->isEnabled()) return false; // a disabled window takes no keys
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const TTranslatedKey key = TranslateKey(*keyEvent);
    if (type == QEvent::ShortcutOverride) {
        if (key.Code != VK::F2 && key.Code != VK::F6) return false;
        event->accept();
        return true;
    }
    FormKeyDown(key.Code);
    for (const QChar ch : key.Chars) FormKeyPress(ch.unicode());
    return keyEvent->key() != Qt::Key_Alt;
}
