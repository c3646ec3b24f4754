// What every window of the game shares: the title it bears and the colour of its text.
#pragma once

#include <QColor>
#include <QString>

// The title of the game's windows and message boxes.
inline QString GameTitle() {
    return QStringLiteral("3D-Kavorn für Windows");
}

// The orange of the game's text, stored as $0158E9 (blue, green, red).
inline const QColor TextOrange(0xE9, 0x58, 0x01);
