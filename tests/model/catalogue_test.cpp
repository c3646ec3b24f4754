// SPDX-License-Identifier: GPL-3.0-or-later
// The piece catalogue: cubes, sizes, sets, and what Hole_Daten writes into a record.
#include "DocumentedCatalogue.h"
#include "PitFixture.h"
#include "model/Daten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using documented::Doubled;

// Fetches shape n into a new record. Shape numbers are bytes, hence the cast; callers stay within
// 0 to ShapeCount - 1, since for other numbers Hole_Daten writes nothing.
TPieceShape Fetch(int n) {
    TPieceShape s;
    TDaten::Hole_Daten(static_cast<uint8_t>(n), s);
    return s;
}

// CubeHigh is the index of the last cube, not the count, so the loop includes it. The catalogue's
// order is kept, which the order test and the reflection test rely on.
std::vector<Doubled> CubesOf(const TPieceShape& s) {
    std::vector<Doubled> cubes;
    for (int32_t i = 0; i <= s.CubeHigh; ++i)
        cubes.push_back({s.Cubes[i].A, s.Cubes[i].B, s.Cubes[i].C});
    return cubes;
}

// A cube set moved so that its lowest doubled coordinate is -1 on each axis, order-free.
std::vector<Doubled> Normalised(std::vector<Doubled> cubes) {
    // Starts from the first cube, so the list must not be empty.
    Doubled low{cubes[0]};
    for (const Doubled& c : cubes)
        for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], c[k]);
    // Subtracting low + 1 brings the lowest value to -1: with a low of 3, the values 3 and 5
    // become -1 and 1. Sorting afterwards makes equal sets equal as vectors.
    for (Doubled& c : cubes)
        for (int k = 0; k < 3; ++k) c[k] -= low[k] + 1;
    std::sort(cubes.begin(), cubes.end());
    return cubes;
}

// The 24 orientations, reached by composing quarter turns about x and z.
std::vector<std::vector<Doubled>> AllOrientations(const std::vector<Doubled>& cubes) {
    // Both turns only swap and negate coordinates, so they are exact in whole numbers and odd
    // values stay odd.
    auto turnX = [](Doubled c) { return Doubled{c[0], -c[2], c[1]}; };
    auto turnZ = [](Doubled c) { return Doubled{-c[1], c[0], c[2]}; };
    // A search over all that can be reached: seen holds each orientation found, open those still
    // to be turned. Both hold normalised sets, since a turn also moves the shape and the same
    // orientation would otherwise count as new. A symmetric shape gives fewer than 24; two cubes
    // in a row give 3.
    std::set<std::vector<Doubled>> seen{Normalised(cubes)};
    std::vector<std::vector<Doubled>> open{Normalised(cubes)};
    while (!open.empty()) {
        const std::vector<Doubled> current = open.back();
        open.pop_back();
        // The plus turns each lambda into a plain function pointer; as lambdas they have different
        // types and could not share one list.
        for (auto turn : {+turnX, +turnZ}) {
            std::vector<Doubled> next = current;
            for (Doubled& c : next) c = turn(c);
            if (seen.insert(Normalised(next)).second) open.push_back(Normalised(next));
        }
    }
    return {seen.begin(), seen.end()};
}

// Negates x and does not normalise, so the result may lie elsewhere; callers that compare by form
// must normalise it.
std::vector<Doubled> Mirrored(std::vector<Doubled> cubes) {
    for (Doubled& c : cubes) c[0] = -c[0];
    return cubes;
}

TEST(Catalogue, EveryShapeHasTheDocumentedCubesInTheirOrder) {
    // Fatal, because the loop below indexes the documented table up to ShapeCount.
    ASSERT_EQ(documented::Catalogue.size(), static_cast<size_t>(TDaten::ShapeCount));
    for (int n = 0; n < TDaten::ShapeCount; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        EXPECT_EQ(CubesOf(Fetch(n)), documented::Catalogue[n].cubes);
    }
}

TEST(Catalogue, EveryShapesLowestDoubledCoordinateIsMinusOneOnEachAxis) {
    for (int n = 0; n < TDaten::ShapeCount; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        const std::vector<Doubled> cubes = CubesOf(Fetch(n));
        for (int k = 0; k < 3; ++k) {
            int low = 99;
            for (const Doubled& c : cubes) {
                // Compared with 0 and not 1, because in C++ -1 % 2 is -1.
                EXPECT_NE(c[k] % 2, 0) << "doubled coordinates are odd";
                low = std::min(low, c[k]);
            }
            EXPECT_EQ(low, -1) << "axis " << k;
        }
    }
}

TEST(Catalogue, PieceSizeIsTheLargestExtentOfEachShape) {
    for (int n = 0; n < TDaten::ShapeCount; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        const std::vector<Doubled> cubes = CubesOf(Fetch(n));
        std::array<int, 3> extent{};
        for (int k = 0; k < 3; ++k) {
            int low = 99, high = -99;
            for (const Doubled& c : cubes) {
                low = std::min(low, c[k]);
                high = std::max(high, c[k]);
            }
            // Neighbouring cubes are 2 apart in doubled coordinates: from -1 to 5 is 6 / 2 + 1 = 4
            // cubes.
            extent[k] = (high - low) / 2 + 1;
        }
        EXPECT_EQ(extent, documented::Catalogue[n].extent);
        EXPECT_EQ(TDaten::PieceSize[n], documented::Catalogue[n].size);
        EXPECT_EQ(TDaten::PieceSize[n], *std::max_element(extent.begin(), extent.end()));
    }
}

TEST(Catalogue, TheThreeSetsDrawFromSevenTenAndThirtyEightShapes) {
    EXPECT_EQ(TDaten::PiecesPerSet[0], 7);
    EXPECT_EQ(TDaten::PiecesPerSet[1], 10);
    EXPECT_EQ(TDaten::PiecesPerSet[2], 38);
}

TEST(Catalogue, ANumberOutsideTheCatalogueLeavesTheRecordAsItWas) {
    // The last shape is 38, so 39 is the first number outside, and 255 is the largest a byte can
    // hold.
    for (int n : {39, 40, 100, 255}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        TPieceShape shape = SentinelShape();
        TDaten::Hole_Daten(static_cast<uint8_t>(n), shape);
        ExpectSameShape(shape, SentinelShape());
    }
}

TEST(Catalogue, EntriesPastTheHighIndicesAreLeftAsTheyWere) {
    const TPieceShape sentinel = SentinelShape();
    for (int n = 0; n < TDaten::ShapeCount; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        TPieceShape shape = SentinelShape();
        TDaten::Hole_Daten(static_cast<uint8_t>(n), shape);
        // The three counts are fatal checks because the loops below start from them: a wrong count
        // would compare the wrong entries with the sentinel.
        ASSERT_EQ(shape.CubeHigh + 1, static_cast<int32_t>(documented::Catalogue[n].cubes.size()));
        ASSERT_EQ(shape.VertexHigh + 1, documented::Catalogue[n].vertices);
        ASSERT_EQ(shape.EdgeHigh + 1, documented::Catalogue[n].edges);
        for (size_t i = shape.CubeHigh + 1; i < shape.Cubes.size(); ++i)
            EXPECT_EQ(shape.Cubes[i], sentinel.Cubes[i]);
        for (size_t i = shape.VertexHigh + 1; i < shape.Vertices.size(); ++i) {
            EXPECT_EQ(shape.Vertices[i].X, sentinel.Vertices[i].X);
            EXPECT_EQ(shape.Vertices[i].Y, sentinel.Vertices[i].Y);
            EXPECT_EQ(shape.Vertices[i].Z, sentinel.Vertices[i].Z);
        }
        for (size_t i = shape.EdgeHigh + 1; i < shape.Edges.size(); ++i) {
            EXPECT_EQ(shape.Edges[i].A, sentinel.Edges[i].A);
            EXPECT_EQ(shape.Edges[i].B, sentinel.Edges[i].B);
        }
    }
}

TEST(Catalogue, NoTwoShapesAreEqualUnderTurning) {
    // Worked out once per shape, then used for each pair. Testing one side against all turns of
    // the other is enough, since turning can be undone. Mirror images count as different, because
    // no turn reflects.
    std::vector<std::vector<std::vector<Doubled>>> orientations;
    for (int n = 0; n < TDaten::ShapeCount; ++n)
        orientations.push_back(AllOrientations(CubesOf(Fetch(n))));
    for (int n = 0; n < TDaten::ShapeCount; ++n)
        for (int m = n + 1; m < TDaten::ShapeCount; ++m) {
            const auto& turnedN = orientations[n];
            const bool equal = std::find(turnedN.begin(), turnedN.end(),
                                         Normalised(CubesOf(Fetch(m)))) != turnedN.end();
            EXPECT_FALSE(equal) << "shapes " << n << " and " << m;
        }
}

TEST(Catalogue, TheDocumentedMirrorPairsAreMirrorImagesOfEachOther) {
    const std::pair<int, int> mirrorPairs[] = {{8, 10}, {17, 18}, {27, 28}, {35, 36}, {37, 38}};
    for (auto [n, m] : mirrorPairs) {
        SCOPED_TRACE("shapes " + std::to_string(n) + " and " + std::to_string(m));
        // Reflecting in x alone is enough: a reflection in another axis differs from it only by a
        // turn, and all turns are tried.
        const auto turned = AllOrientations(Mirrored(CubesOf(Fetch(n))));
        EXPECT_NE(std::find(turned.begin(), turned.end(), Normalised(CubesOf(Fetch(m)))),
                  turned.end());
    }
}

TEST(Catalogue, ShapeThirtyEightIsShapeThirtySevenReflectedInTheYZPlane) {
    // Compared without turning, moving or sorting, so the cubes must match in order too. As both
    // shapes have their lowest x at -1, this holds only if shape 37 is two cubes wide in x.
    EXPECT_EQ(CubesOf(Fetch(38)), Mirrored(CubesOf(Fetch(37))));
}

} // namespace
