#include "game/DesktopIdentity.h"
#include "game/TitlePicture.h"

#include <QApplication>

void NameDesktopEntry() {
    QGuiApplication::setDesktopFileName(QStringLiteral(KAVORN_APP_ID));
}

void ShowGameIcon() {
    QApplication::setWindowIcon(GameIcon());
}
