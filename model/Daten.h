// SPDX-License-Identifier: GPL-3.0-or-later
// The piece catalogue: 38 shapes the sets draw from, plus shape 38 (the mirror of 37).
#pragma once

#include "model/PieceShape.h"

#include <array>
#include <cstdint>

class TDaten {
public:
    static constexpr int ShapeCount = 39;

    // Writes shape n unturned into the record; any other n leaves the record as it was.
    static void Hole_Daten(uint8_t n, TPieceShape& shape);

    // Largest extent in cells of each shape: the choice of the next piece skips what won't fit.
    static const std::array<uint8_t, ShapeCount> PieceSize;
    // How many shapes each piece set (Einfach, Mittel, Schwer) draws from.
    static const std::array<uint8_t, 3> PiecesPerSet;
};
