// SPDX-License-Identifier: GPL-3.0-or-later
// The shape record of a piece: cubes in doubled coordinates, and its wireframe.
#pragma once

#include "model/Punkt3D.h"

#include <array>
#include <cstdint>

// A cube's centre in doubled coordinates relative to the turning centre; always odd numbers.
struct TCube {
    int32_t A = 0, B = 0, C = 0;
    friend bool operator==(const TCube&, const TCube&) = default;
};

// One wireframe segment between two entries of Vertices.
struct TEdge {
    uint8_t A = 0, B = 0;
};

// Fixed capacity, each list with the index of its last entry; entries past it mean nothing.
struct TPieceShape {
    int32_t CubeHigh = -1;
    std::array<TCube, 5> Cubes{};
    int32_t VertexHigh = -1;
    std::array<TPunkt3D, 24> Vertices{};
    int32_t EdgeHigh = -1;
    std::array<TEdge, 36> Edges{};
};

// Turns Vertices[0..VertexHigh] about axis 0, 1 or 2 by angle (radians); other axes and the
// rest of the shape stay as they are. No snapping: remainders accumulate.
void Rotate(TPieceShape& shape, int32_t axis, long double angle);
