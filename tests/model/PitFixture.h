// SPDX-License-Identifier: GPL-3.0-or-later
// Small hand-made pits for the model tests: an empty pit of a given size with a few settled
// cubes, and a field-by-field comparison of shape records.
#pragma once

#include "model/PieceShape.h"
#include "model/PitGrid.h"
#include "model/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

using CellXYZ = std::array<int32_t, 3>;

// An empty pit of breite x hoehe x tiefe with the given cells occupied.
inline void MakePit(TPitGrid& pit, int32_t breite, int32_t hoehe, int32_t tiefe,
                    const std::vector<CellXYZ>& occupied = {}) {
    TRandom random(1);
    pit.InitGrid(breite, hoehe, tiefe, 0, 0, random);
    for (const CellXYZ& c : occupied) pit.Occupy(c[0], c[1], c[2]);
}

// Every occupied cell of the whole storage, layer 0 and cells outside the pit included.
inline std::vector<CellXYZ> OccupiedCells(const TPitGrid& pit) {
    std::vector<CellXYZ> cells;
    for (int32_t z = 0; z <= MaxTiefe; ++z)
        for (int32_t y = 1; y <= MaxHoehe; ++y)
            for (int32_t x = 1; x <= MaxBreite; ++x)
                if (pit.Cells(x, y, z)) cells.push_back({x, y, z});
    return cells;
}

// The whole record, entries past the High indices included.
inline void ExpectSameShape(const TPieceShape& actual, const TPieceShape& expected) {
    EXPECT_EQ(actual.CubeHigh, expected.CubeHigh);
    for (size_t i = 0; i < actual.Cubes.size(); ++i) EXPECT_EQ(actual.Cubes[i], expected.Cubes[i]);
    EXPECT_EQ(actual.VertexHigh, expected.VertexHigh);
    for (size_t i = 0; i < actual.Vertices.size(); ++i) {
        EXPECT_EQ(actual.Vertices[i].X, expected.Vertices[i].X);
        EXPECT_EQ(actual.Vertices[i].Y, expected.Vertices[i].Y);
        EXPECT_EQ(actual.Vertices[i].Z, expected.Vertices[i].Z);
    }
    EXPECT_EQ(actual.EdgeHigh, expected.EdgeHigh);
    for (size_t i = 0; i < actual.Edges.size(); ++i) {
        EXPECT_EQ(actual.Edges[i].A, expected.Edges[i].A);
        EXPECT_EQ(actual.Edges[i].B, expected.Edges[i].B);
    }
}

// A record filled with values no catalogue entry has, to see what a call leaves alone.
inline TPieceShape SentinelShape() {
    TPieceShape s;
    s.CubeHigh = 77;
    s.Cubes.fill(TCube{99, -99, 97});
    s.VertexHigh = 88;
    s.Vertices.fill(TPunkt3D{0.25L, -7.5L, 123.0L});
    s.EdgeHigh = 66;
    s.Edges.fill(TEdge{201, 202});
    return s;
}

// A shape of the given cubes only (no wireframe), for tests of moves and turns.
inline TPieceShape CubesOnly(std::initializer_list<TCube> cubes) {
    TPieceShape s;
    s.CubeHigh = -1;
    for (const TCube& c : cubes) s.Cubes[++s.CubeHigh] = c;
    return s;
}
