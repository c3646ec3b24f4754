// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: the small pit at the left of the title picture, cut square and given
// round corners. The icon files of the installed game and the main window's icon are drawn here.
#pragma once

#include <QImage>

// The icon `size` pixels square, transparent outside its round corners.
QImage DrawIcon(int size);
