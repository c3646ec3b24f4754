// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Daten.h"

#include "model/WireframeOutline.h"

#include <algorithm>

namespace {

// One shape of the catalogue: its cubes in doubled coordinates, in the order that turning
// tests them.
struct ShapeCubes {
    int32_t count;
    // Shapes with fewer than five cubes leave the rest of the array at zero. {0,0,0} is no cube
    // centre, as centres have odd coordinates, so loops must stop at count.
    TCube cubes[5];
};

// clang-format off
constexpr ShapeCubes Catalogue[TDaten::ShapeCount] = {
    /*  0 */ {1, {{-1,-1,-1}}},
    /*  1 */ {2, {{-1,-1,-1}, {-1,1,-1}}},
    /*  2 */ {3, {{-1,-1,-1}, {-1,1,-1}, {-1,3,-1}}},
    /*  3 */ {3, {{-1,-1,-1}, {-1,1,-1}, {1,-1,-1}}},
    /*  4 */ {4, {{-1,-1,-1}, {-1,1,-1}, {1,-1,-1}, {1,1,-1}}},
    /*  5 */ {4, {{-1,-1,-1}, {1,-1,-1}, {3,-1,-1}, {1,1,-1}}},
    /*  6 */ {4, {{-1,-1,-1}, {1,-1,-1}, {1,1,-1}, {3,1,-1}}},
    /*  7 */ {4, {{-1,-1,-1}, {-1,1,-1}, {1,-1,-1}, {3,-1,-1}}},
    /*  8 */ {4, {{-1,-1,-1}, {-1,-1,1}, {1,-1,1}, {1,1,1}}},
    /*  9 */ {4, {{-1,-1,-1}, {-1,-1,1}, {-1,1,1}, {1,-1,1}}},
    /* 10 */ {4, {{-1,-1,-1}, {-1,-1,1}, {-1,1,1}, {1,1,1}}},
    /* 11 */ {4, {{-1,-1,-1}, {-1,1,-1}, {-1,3,-1}, {-1,5,-1}}},
    /* 12 */ {5, {{-1,-1,-1}, {-1,1,-1}, {-1,3,-1}, {-1,5,-1}, {-1,7,-1}}},
    /* 13 */ {5, {{-1,-1,-1}, {-1,1,-1}, {1,-1,-1}, {3,-1,-1}, {5,-1,-1}}},
    /* 14 */ {5, {{-1,-1,-1}, {-1,1,-1}, {-1,3,-1}, {1,-1,-1}, {3,-1,-1}}},
    /* 15 */ {5, {{-1,-1,-1}, {-1,1,-1}, {-1,3,-1}, {1,-1,-1}, {1,1,-1}}},
    /* 16 */ {5, {{-1,-1,-1}, {-1,-1,1}, {-1,1,1}, {1,-1,1}, {1,1,1}}},
    /* 17 */ {5, {{-1,-1,-1}, {-1,-1,1}, {1,-1,1}, {1,1,1}, {1,3,1}}},
    /* 18 */ {5, {{1,-1,-1}, {1,-1,1}, {-1,-1,1}, {-1,1,1}, {-1,3,1}}},
    /* 19 */ {5, {{-1,-1,-1}, {-1,1,-1}, {1,1,-1}, {1,3,-1}, {1,5,-1}}},
    /* 20 */ {5, {{-1,-1,-1}, {-1,1,-1}, {-1,3,-1}, {1,-1,-1}, {1,3,-1}}},
    /* 21 */ {5, {{-1,-1,-1}, {-1,1,-1}, {-1,3,-1}, {-1,5,-1}, {1,1,-1}}},
    /* 22 */ {5, {{-1,-1,-1}, {1,-1,-1}, {1,1,-1}, {1,3,-1}, {3,3,-1}}},
    /* 23 */ {5, {{-1,-1,-1}, {-1,1,-1}, {-1,3,-1}, {1,1,-1}, {3,1,-1}}},
    /* 24 */ {5, {{1,1,-1}, {1,3,-1}, {-1,-1,1}, {-1,1,1}, {1,1,1}}},
    /* 25 */ {5, {{1,1,-1}, {-1,-1,1}, {-1,1,1}, {-1,3,1}, {1,1,1}}},
    /* 26 */ {5, {{-1,1,-1}, {1,-1,-1}, {-1,1,1}, {1,-1,1}, {1,1,1}}},
    /* 27 */ {5, {{-1,1,-1}, {-1,-1,1}, {-1,1,1}, {-1,3,1}, {1,3,1}}},
    /* 28 */ {5, {{-1,1,-1}, {-1,-1,1}, {-1,1,1}, {-1,3,1}, {1,-1,1}}},
    /* 29 */ {5, {{-1,1,-1}, {-1,3,-1}, {-1,-1,1}, {-1,1,1}, {1,1,1}}},
    /* 30 */ {5, {{-1,1,-1}, {-1,3,-1}, {1,-1,-1}, {1,1,-1}, {3,-1,-1}}},
    /* 31 */ {5, {{-1,1,-1}, {-1,-1,1}, {-1,1,1}, {-1,3,1}, {1,1,1}}},
    /* 32 */ {5, {{-1,-1,-1}, {-1,1,-1}, {1,1,-1}, {1,3,-1}, {3,1,-1}}},
    /* 33 */ {5, {{-1,1,-1}, {1,-1,-1}, {1,1,-1}, {1,3,-1}, {3,1,-1}}},
    /* 34 */ {5, {{-1,-1,-1}, {-1,-1,1}, {-1,1,1}, {-1,3,1}, {1,-1,1}}},
    /* 35 */ {5, {{-1,-1,-1}, {-1,-1,1}, {-1,1,1}, {-1,3,1}, {1,3,1}}},
    /* 36 */ {5, {{-1,-1,-1}, {-1,1,-1}, {-1,3,-1}, {1,3,-1}, {-1,-1,1}}},
    /* 37 */ {5, {{-1,-1,-1}, {-1,-1,1}, {-1,1,1}, {1,1,1}, {1,3,1}}},
    /* 38 */ {5, {{1,-1,-1}, {1,-1,1}, {1,1,1}, {-1,1,1}, {-1,3,1}}},
};
// clang-format on

// Shape 26 draws its vertical line at x = 0, y = 0 only from z = -1 to z = 0.
void ShortenShape26(TPieceShape& shape) {
    // These are corner positions in whole cells, not the doubled units of the cubes: a cube
    // centred at -1 reaches from -1 to 0, and one centred at 1 from 0 to 1.
    const int32_t bottom = VertexIndex(shape, 0, 0, -1);
    const int32_t top = VertexIndex(shape, 0, 0, 1);
    const int32_t middle = VertexIndex(shape, 0, 0, 0);
    for (int32_t i = 0; i <= shape.EdgeHigh; ++i) {
        TEdge& e = shape.Edges[i];
        // An edge may name its two ends in either order, so both are tried; whichever end was the
        // top becomes the middle.
        if (e.A == bottom && e.B == top) e.B = static_cast<uint8_t>(middle);
        if (e.B == bottom && e.A == top) e.A = static_cast<uint8_t>(middle);
    }
}

// All shapes with their wireframes, built once at first use and constant afterwards.
const std::array<TPieceShape, TDaten::ShapeCount>& Shapes() {
    // The language runs this initialiser once even if several threads arrive together: the others
    // wait until the table is complete.
    static const std::array<TPieceShape, TDaten::ShapeCount> shapes = [] {
        std::array<TPieceShape, TDaten::ShapeCount> all{};
        for (int n = 0; n < TDaten::ShapeCount; ++n) {
            TPieceShape& s = all[n];
            // CubeHigh is the last index in use, not the count, so a single cube has 0 and loops
            // run up to and including it.
            s.CubeHigh = Catalogue[n].count - 1;
            for (int32_t i = 0; i < Catalogue[n].count; ++i) s.Cubes[i] = Catalogue[n].cubes[i];
            // The outline is worked out from the cubes alone, so they and CubeHigh must be in
            // place first; the shortening below then changes finished edges.
            BuildOutline(s);
            if (n == 26) ShortenShape26(s);
        }
        return all;
    }();
    return shapes;
}

} // namespace

// Worked out by the compiler from the catalogue, so a changed shape brings its size along, and the
// initialisers of other static objects can already read it.
constinit const std::array<uint8_t, TDaten::ShapeCount> TDaten::PieceSize = [] {
    // The cells a shape spans along each axis (cube centres lie two doubled units apart), the
    // largest of the three.
    std::array<uint8_t, ShapeCount> sizes{};
    for (int n = 0; n < ShapeCount; ++n) {
        const ShapeCubes& shape = Catalogue[n];
        int largest = 0;
        for (int32_t TCube::*axis : {&TCube::A, &TCube::B, &TCube::C}) {
            // Cube 0 gives the starting bounds, which is why the loop begins at 1; it relies on
            // each shape having at least one cube.
            int32_t low = shape.cubes[0].*axis, high = low;
            for (int i = 1; i < shape.count; ++i) {
                low = std::min(low, shape.cubes[i].*axis);
                high = std::max(high, shape.cubes[i].*axis);
            }
            // Shape 12 runs from -1 to 7 along B: (7 + 1) / 2 + 1 = 5 cells. A single cube has no
            // spread and gives 0 / 2 + 1 = 1.
            largest = std::max(largest, (high - low) / 2 + 1);
        }
        sizes[static_cast<size_t>(n)] = static_cast<uint8_t>(largest);
    }
    return sizes;
}();

// Each set takes the catalogue from its start: shapes 0 to 6, 0 to 9 or 0 to 37. Moving an entry
// in the catalogue therefore changes which sets contain it, and the last one, 38, belongs to none.
const std::array<uint8_t, 3> TDaten::PiecesPerSet = {7, 10, 38};

// The caller gets a copy it may turn and change; the shared table stays as built.
void TDaten::Hole_Daten(uint8_t n, TPieceShape& shape) {
    if (n >= ShapeCount) return;
    const TPieceShape& from = Shapes()[n];
    shape.CubeHigh = from.CubeHigh;
    // Only the entries in use are copied, here and for the vertices and edges below. What an
    // earlier, larger shape left beyond the new High values stays in the record, so readers must
    // keep within them.
    for (int32_t i = 0; i <= from.CubeHigh; ++i) shape.Cubes[i] = from.Cubes[i];
    shape.VertexHigh = from.VertexHigh;
    for (int32_t i = 0; i <= from.VertexHigh; ++i) shape.Vertices[i] = from.Vertices[i];
    shape.EdgeHigh = from.EdgeHigh;
    for (int32_t i = 0; i <= from.EdgeHigh; ++i) shape.Edges[i] = from.Edges[i];
}
