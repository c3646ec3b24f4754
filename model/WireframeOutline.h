// SPDX-License-Identifier: GPL-3.0-or-later
// The wireframe outline of a set of unit cubes: the lattice edges where the surface folds.
#pragma once

#include "model/PieceShape.h"

// Fills Vertices and Edges (with their High indices) from Cubes[0..CubeHigh]. A lattice edge
// is drawn when one or three of the four boxes around it are cubes, or two that touch only
// along it; collinear drawn edges that follow each other become one segment, and the vertices
// are the end points of the segments, each once. Flat seams between cubes stay undrawn.
void BuildOutline(TPieceShape& shape);

// Finds the vertex at the whole-number point (x, y, z), appending it when it is not yet there;
// -1 when the list is full. The catalogue uses it to correct single segments by hand.
int32_t VertexIndex(TPieceShape& shape, int32_t x, int32_t y, int32_t z);
