/*
 * Recolours a copy of the dialog's palette, so roles not set here keep their colours; child
 * widgets inherit palette and font.
 */
#include "windows/Look.h"

#include <QPalette>
#include <QWidget>

void SetDialogLook(QWidget& dialog, int pixels) {
    QPalette pal = dialog.palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, TextOrange);
    pal.setColor(QPalette::ButtonText, TextOrange);
    dialog.setPalette(pal);
    dialog.setAutoFillBackground(true);
    dialog.setFont(ArialOf(pixels));
}
