// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ToolbarWindow.h"
#include "windows/Look.h"

#include <QCloseEvent>

TToolbarWin::TToolbarWin(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setPalette(BlackAndOrange(palette()));
    setAutoFillBackground(true);
}

void TToolbarWin::closeEvent(QCloseEvent* event) {
    // A close() from code ends here too and returns false, so it cannot hide the window.
    event->ignore();
    emit CloseRequested();
}

void TToolbarWin::changeEvent(QEvent* event) {
    // Qt sends this on losing activation too; the check passes on the gain alone.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) emit Activated();
    // Maximising also changes the state, so Minimised(false) can come with no minimise before it.
    if (event->type() == QEvent::WindowStateChange) emit Minimised(isMinimized());
    QWidget::changeEvent(event);
}

void TToolbarWin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized();
}
