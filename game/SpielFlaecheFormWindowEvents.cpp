// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own events: resizing, showing and exposing, activation, minimising, closing.
#include "game/FormCommands.h"
#include "game/FormHost.h"
#include "game/FormLayout.h"
#include "game/FormWidgets.h"
#include "game/SpielFlaecheForm.h"

#include "windows/Highscore.h"
#include "windows/ToolbarWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QWindow>

#include <functional>

namespace {
// Watches the window for being exposed (shown, restored, uncovered): the moment the game
// repaints its pit. It lives as a child of the window it watches.
class TExposeWatch : public QObject {
public:
    TExposeWatch(QWindow* window, std::function<void()> onExpose)
        : QObject(window), OnExpose(std::move(onExpose)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            OnExpose();
        return false;
    }

private:
    std::function<void()> OnExpose;
};
} // namespace

void TSpielFlaeche_Form::FormResize() {
    if (!isVisible() || Closing) return;
    Layout->Resize();
    // The picture is drawn again only for a new size: showing the window, or resizing it
    // where the pit keeps its size, takes the picture as it is.
    if (!Ui->SpielFlaeche->Fits(Ui->PitPicture->Picture)) Host->DrawPitPicture();
    Host->PresentPit();
    if (Cycle.PieceFalling()) Cycle.Stein().Draw();
}

void TSpielFlaeche_Form::FormPaint() {
    // A view that shows its picture, with no piece to draw over it, is shown as it should be:
    // the window's first exposures cost no second picture.
    if (!Cycle.PieceFalling() && Ui->SpielFlaeche->Shows(Ui->PitPicture->Picture)) return;
    Host->PresentPit();
    if (Cycle.PieceFalling()) Cycle.Stein().Draw();
}

void TSpielFlaeche_Form::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TSpielFlaeche_Form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (QWindow* window = windowHandle(); window && !window->findChild<TExposeWatch*>()) {
        window->installEventFilter(new TExposeWatch(window, [this] { FormPaint(); }));
        connect(window, &QWindow::screenChanged, this, [this] {
            Layout->ShowTitlePicture();
            FormResize();
        });
    }
    if (!focusWidget()) Ui->Client->setFocus(Qt::OtherFocusReason);
    FormResize();
}

void TSpielFlaeche_Form::closeEvent(QCloseEvent* event) {
    // A name entry still open keeps its result with the name typed so far; the table
    // window closes with it and gives this window back its input for the About window.
    Ui->Highscore->close();
    Cycle.StopTimer();
    // Ended in toolbar mode (from the name entry, by a signal): the detached window goes
    // first, so that it neither covers the About window (it stays on top) nor keeps the
    // program alive after it.
    if (Ui->ToolbarWin) Ui->ToolbarWin->hide();
    Commands->Informieren(); // the About window is the last thing the player sees
    Closing = true;
    event->accept();
}

void TSpielFlaeche_Form::EndOnRequest() {
    if (!Ending) {
        Ending = true;
        // The close box's way, whatever window is open; in toolbar mode this window is
        // hidden, and the detached one stays until the program ends.
        close();
    }
    // Every event loop ends, those of windows still open too, and no window opens any more.
    QCoreApplication::exit(0);
}

void TSpielFlaeche_Form::EndWithoutDisplay() {
    // Nothing may be shown or waited for: a notice of the file goes unsaid.
    THighscore& table = *Ui->Highscore;
    table.ShowMessage = [](const QString&) {};
    const QSignalBlocker quiet(table);
    table.ConfirmEntry();
}

void TSpielFlaeche_Form::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    // A minimised game is held like one under a modal window, and goes on when restored.
    if (event->type() == QEvent::WindowStateChange) Cycle.SetHeld(isMinimized());
    QMainWindow::changeEvent(event);
}
