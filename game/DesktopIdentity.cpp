// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/DesktopIdentity.h"
#include "pictures/Icon.h"

#include <QApplication>

void NameDesktopEntry() {
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVORN_APP_ID));
}

QIcon GameIcon() {
    QIcon icon;
    // Each size is drawn by its own call, so a request for one of them needs no scaling from a
    // picture of another size.
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(DrawIcon(size)));
    return icon;
}

void ShowGameIcon() {
    QApplication::setWindowIcon(GameIcon());
}
