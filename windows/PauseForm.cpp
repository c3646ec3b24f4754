// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/PauseForm.h"

#include "pictures/PausePicture.h"
#include "windows/KeyTranslation.h"
#include "windows/ScreenFit.h"

#include <QKeyEvent>
#include <QPainter>

// Shows the pause picture at a fixed size and reports when the window is closed. The pause key's
// press and F4's release both lead to close(), which hides the window, and hideEvent then emits
// Closed, so each way of closing is reported from one place.
TPauseForm::TPauseForm(QWidget* parent, double scale)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      Scale(
          FittedScale(scale, QSize(PausePictureWidth, PausePictureHeight), AvailableArea(parent))) {
    setWindowTitle(QStringLiteral("Pause!"));
    setFixedSize(DesignPixels(PausePictureWidth, Scale), DesignPixels(PausePictureHeight, Scale));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPauseForm::keyPressEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    if (event->key() == Qt::Key_F4) F4Down = true;
    // Closing only hides the window: it lives for the whole run.
    const TKeyMap& keys = Keys ? *Keys : TKeyMap::Builtin();
    if (PressesKey(*event, keys.Key(TGameCommand::Pause))) close();
}

void TPauseForm::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_F4 || event->isAutoRepeat() || !F4Down) return;
    F4Down = false;
    close();
}

void TPauseForm::showEvent(QShowEvent* event) {
    // Forgets an F4 press whose release never arrived here, which would otherwise let a later
    // release close this new showing.
    F4Down = false;
    QWidget::showEvent(event);
}

void TPauseForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden by a close, not by the main window being minimised.
    if (!event->spontaneous()) emit Closed();
}

void TPauseForm::paintEvent(QPaintEvent*) {
    const double ratio = devicePixelRatioF();
    // Null at the first painting; after a move to a screen with another pixel ratio, say from 1.0
    // to 1.5, the picture is drawn anew.
    if (Image1.isNull() || Image1.devicePixelRatio() != ratio)
        Image1 = DrawPausePicture(Scale, ratio);
    QPainter p(this);
    p.drawImage(QRectF(rect()), Image1);
}
