// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Look.h"

#include <QWidget>

// Sets the shared colours and font on the window itself, from which Qt passes them on to child
// widgets; SetDialogLook also turns on background filling, which paints the black.
QPalette BlackAndOrange(QPalette pal) {
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, TextOrange);
    pal.setColor(QPalette::ButtonText, TextOrange);
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, TextOrange);
    return pal;
}

void SetDialogLook(QWidget& dialog, int pixels) {
    dialog.setPalette(BlackAndOrange(dialog.palette()));
    dialog.setAutoFillBackground(true);
    dialog.setFont(ArialOf(pixels));
}
