// SPDX-License-Identifier: GPL-3.0-or-later
// The central perspective that maps pit points onto the pit view: the eye stands five units
// in front of the opening, above its centre, and the opening fills the view.
#pragma once

#include "model/PitGrid.h"
#include "model/Punkt3D.h"

#include <cstdint>

class TProjektion {
public:
    int32_t ScreenWidth = 0; // pixels of the pit view; 0 before the first layout
    int32_t ScreenHeight = 0;
    const TPitGrid* Pit = nullptr; // the pit shown: its Breite and Hoehe

    explicit TProjektion(const TPitGrid* pit = nullptr) : Pit(pit) {}

    // The pit view has been sized: later projections map onto w x h pixels.
    TProjektion& Init(int32_t w, int32_t h);

    // Screen column of a pit point in the pit view.
    int32_t PosX(const TPunkt3D& p) const { return ProjectX(p, ScreenWidth, Pit->Breite); }
    // Screen row of a pit point in the pit view.
    int32_t PosY(const TPunkt3D& p) const { return ProjectY(p, ScreenHeight, Pit->Hoehe); }

    // The column formula for any view width and pit width (the preview uses its own size).
    static int32_t ProjectX(const TPunkt3D& p, int32_t width, int32_t breite);
    // The row formula for any view height and pit height.
    static int32_t ProjectY(const TPunkt3D& p, int32_t height, int32_t hoehe);
    // Nearest integer with halves to the even neighbour, whatever the FPU's rounding mode.
    static int32_t RoundHalfEven(long double value);
};
