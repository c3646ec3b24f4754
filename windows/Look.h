// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the game shares: the title it bears, the colour of its text and its font
// (the lettering, which the pictures share too).
#pragma once

#include "pictures/Lettering.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

// The title of the game's windows and message boxes.
inline QString GameTitle() {
    return QStringLiteral("3D-Kavorn für Windows");
}

// The game's black ground and orange text, on a copy of `pal`: a window's ground and text, its
// button captions, and the ground and text of its fields and lists. Selections keep the
// desktop's colours unless a window reverses them itself.
QPalette BlackAndOrange(QPalette pal);

// The dialogs' look: a black background, orange text and button captions, and Arial `pixels`
// high.
void SetDialogLook(QWidget& dialog, int pixels);
