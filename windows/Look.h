// What every window of the game shares: the title it bears, the colour of its text and its font.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

// The title of the game's windows and message boxes.
inline QString GameTitle() {
    return QStringLiteral("3D-Kavorn für Windows");
}

// The orange of the game's text, stored as $0158E9 (blue, green, red).
inline const QColor TextOrange(0xE9, 0x58, 0x01);

// The game's font, Arial (Liberation Sans, with Arial's widths, where Arial is missing), with
// its character height in pixels. Its German text needs no shaping: the letters are laid out
// by the font's tables directly, which spares each face's first text a shaping plan.
inline QFont ArialOf(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The game's black ground and orange text, on a copy of `pal`: a window's ground and text, its
// button captions, and the ground and text of its fields and lists. Selections keep the
// desktop's colours unless a window reverses them itself.
QPalette BlackAndOrange(QPalette pal);

// The dialogs' look: a black background, orange text and button captions, and Arial `pixels`
// high.
void SetDialogLook(QWidget& dialog, int pixels);
