// SPDX-License-Identifier: GPL-3.0-or-later
// The game's lettering, in its windows and in the pictures drawn from code: the orange of its
// text and its font.
#pragma once

#include <QColor>
#include <QFont>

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
