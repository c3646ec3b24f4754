// SPDX-License-Identifier: GPL-3.0-or-later
// The perspective: where pit points land on the view, how halves round, and how wireframes turn.
#include "RenderTestSupport.h"
#include "render/Projektion.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Checks the arithmetic that turns pit points into pixels and turns wireframe vertices about an
// axis, with no picture drawn. The projection tests go from pit coordinates through a depth factor
// to a rounded integer, first for single points and then as sweeps that pin the centre and the
// symmetry. The rounding has its own table, since many of the expected pixels are exact halves.
// The rotation tests start from a small hand-made shape, turn it in place and compare it with a
// copy or with known coordinates.
struct TPointCase {
    std::string Name;
    int32_t Breite, Hoehe, Width, Height;
    TPunkt3D Point;
    int32_t X, Y;
    friend void PrintTo(const TPointCase& c, std::ostream* os) { *os << c.Name; }
};

class ProjectionMapsPoints : public ::testing::TestWithParam<TPointCase> {};

// Pit Y grows upwards and picture Y downwards, so Y = 5 of 5 lands on row 0 and Y = 0 on row 399.
// The opening spans 0 to Width - 1, which is why the scale for 400 pixels is 199.5 and not 200.
TEST_P(ProjectionMapsPoints, ToTheExpectedPixel) {
    const TPointCase& c = GetParam();
    TPitGrid grid;
    grid.Breite = c.Breite;
    grid.Hoehe = c.Hoehe;
    // The projection is given the grid's address, so the grid is declared first and outlives it.
    TProjektion projektion(&grid);
    projektion.Init(c.Width, c.Height);
    EXPECT_EQ(projektion.PosX(c.Point), c.X);
    EXPECT_EQ(projektion.PosY(c.Point), c.Y);
    EXPECT_EQ(QPoint(projektion.PosX(c.Point), projektion.PosY(c.Point)), QPoint(c.X, c.Y));
    // The static forms take the sizes as arguments and must agree with the object, which has them
    // from the grid and Init.
    EXPECT_EQ(TProjektion::ProjectX(c.Point, c.Width, c.Breite), c.X);
    EXPECT_EQ(TProjektion::ProjectY(c.Point, c.Height, c.Hoehe), c.Y);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ProjectionMapsPoints,
    ::testing::Values(
        // (5/17 + 1) * 199.5 = 258.2 and (1 - 5/17) * 199.5 = 140.8
        TPointCase{"OpeningCornerTopRight", 5, 5, 400, 400, Punkt3D(5, 5, 0), 399, 0},
        TPointCase{"FloorCornerOfDepth12", 5, 5, 400, 400, Punkt3D(5, 5, 12), 258, 141},
        TPointCase{"OpeningCornerBottomLeft", 5, 5, 400, 400, Punkt3D(0, 0, 0), 0, 399},
        TPointCase{"OpeningCornersOfWideView", 7, 3, 546, 614, Punkt3D(7, 3, 0), 545, 0},
        TPointCase{"OpeningOriginOfWideView", 7, 3, 546, 614, Punkt3D(0, 0, 0), 0, 613},
        TPointCase{"OpeningTopLeftOfTallView", 3, 7, 200, 467, Punkt3D(0, 7, 0), 0, 0},
        TPointCase{"OpeningBottomRightOfTallView", 3, 7, 200, 467, Punkt3D(3, 0, 0), 199, 466},
        // The vanishing point: (545 * 0.5) = 272.5 rounds to the even 272.
        TPointCase{"CentreOfEvenViewRoundsToEven", 6, 4, 546, 546, Punkt3D(3, 2, 7), 272, 272},
        // Width 548: 273.5 rounds up to the even 274.
        TPointCase{"CentreOfOtherEvenViewRoundsUp", 6, 4, 548, 548, Punkt3D(3, 2, 9), 274, 274},
        // In front of the opening (Z = -2.5): k = 2, so x = y = 3 * 199.5 = 598.5 -> 598, outside.
        TPointCase{"InFrontOfOpeningLiesOutside", 5, 5, 400, 400, Punkt3D(5, 0, -2.5L), 598, 598}),
    RowName);

TEST(Projection, CentreColumnOfA546WideViewIs272ForEveryHeightAndDepth) {
    for (int32_t breite : {3, 4, 5, 6, 7}) {
        // Steps of 0.5 and 0.25 are exact in binary, so the counters gather no error. The lowest z
        // of -1 keeps z + breite above zero even for the narrowest pit of 3.
        for (long double y = 0; y <= 7; y += 0.5L) {
            for (long double z = -1; z <= 18; z += 0.25L) {
                SCOPED_TRACE(::testing::Message()
                             << "breite " << breite << " y " << double(y) << " z " << double(z));
                EXPECT_EQ(TProjektion::ProjectX(Punkt3D(breite / 2.0L, y, z), 546, breite), 272);
            }
        }
    }
}

TEST(Projection, EveryDepthShrinksTheOpeningAboutTheCentre) {
    // x = (u k + 1) * 199.5 for u = -1 and +1 sits symmetric about 199.5.
    for (int32_t z = 0; z <= 18; ++z) {
        SCOPED_TRACE(z);
        const int32_t left = TProjektion::ProjectX(Punkt3D(0, 0, z), 400, 5);
        const int32_t right = TProjektion::ProjectX(Punkt3D(5, 0, z), 400, 5);
        const long double k = 5.0L / (z + 5);
        // Each end may be rounded by up to half a pixel, so the width may be off by one. At z =
        // 12, k = 5/17 gives 117.4, while the pixels 141 and 258 are 117 apart.
        EXPECT_NEAR(right - left, 2 * k * 199.5L, 1.0);
        EXPECT_NEAR((left + right) / 2.0, 199.5, 0.5);
    }
}

TEST(Projection, RoundsHalvesToTheEvenNeighbour) {
    // Values beyond the int32_t range stop at the nearer limit and NaN gives INT32_MIN. The halves
    // next to the limits still go to the even neighbour: 2147483646.5 drops to 2147483646, and
    // 2147483645.5 rises to it.
    const struct {
        long double In;
        int32_t Out;
    } rows[] = {{0.5L, 0},
                {1.5L, 2},
                {2.5L, 2},
                {272.5L, 272},
                {273.5L, 274},
                {-0.5L, 0},
                {-1.5L, -2},
                {-2.5L, -2},
                {2.4999L, 2},
                {2.5001L, 3},
                {-2.6L, -3},
                {7.0L, 7},
                {1e12L, INT32_MAX},
                {-1e12L, INT32_MIN},
                {2147483646.5L, 2147483646},
                {2147483645.5L, 2147483646},
                {-2147483647.5L, -2147483648},
                {-2147483646.5L, -2147483646},
                {2147483647.25L, INT32_MAX},
                {-2147483648.5L, INT32_MIN},
                {std::numeric_limits<long double>::quiet_NaN(), INT32_MIN},
                {std::numeric_limits<long double>::infinity(), INT32_MAX}};
    for (const auto& r : rows) {
        SCOPED_TRACE(double(r.In));
        EXPECT_EQ(TProjektion::RoundHalfEven(r.In), r.Out);
    }
}

TPieceShape SampleShape() {
    TPieceShape s;
    // VertexHigh is the last index in use, not a count: 7 means eight vertices.
    s.VertexHigh = 7;
    const long double coords[8][3] = {{-1, 0, 0}, {1, 0, 0}, {1, 2, 0},  {-1, 2, 0},
                                      {-1, 0, 1}, {1, 0, 1}, {1, 2, -1}, {0.5L, -1.5L, 2}};
    for (int i = 0; i < 8; ++i) s.Vertices[i] = Punkt3D(coords[i][0], coords[i][1], coords[i][2]);
    return s;
}

// This holds for either direction of turning; the sense of a positive angle is settled by the next
// test. The tolerance leaves room for the rounding of four turns in a row.
TEST(Rotate, FourQuarterTurnsAboutAnyAxisRestoreEveryVertex) {
    for (int32_t axis = 0; axis <= 2; ++axis) {
        for (long double angle : {HalfPi, -HalfPi}) {
            SCOPED_TRACE(::testing::Message() << "axis " << axis << " angle " << double(angle));
            const TPieceShape start = SampleShape();
            TPieceShape s = start;
            for (int i = 0; i < 4; ++i) Rotate(s, axis, angle);
            for (int i = 0; i <= s.VertexHigh; ++i) {
                EXPECT_NEAR(double(s.Vertices[i].X), double(start.Vertices[i].X), 1e-9);
                EXPECT_NEAR(double(s.Vertices[i].Y), double(start.Vertices[i].Y), 1e-9);
                EXPECT_NEAR(double(s.Vertices[i].Z), double(start.Vertices[i].Z), 1e-9);
            }
        }
    }
}

TEST(Rotate, APositiveQuarterTurnMapsAsTheCubesTurn) {
    // About x: (X, Y, Z) -> (X, -Z, Y); about y: -> (Z, Y, -X); about z: -> (-Y, X, Z).
    const TPunkt3D p = Punkt3D(1, 2, 3);
    // Indexed by axis. The coordinates of p differ in size and none is zero, so a swapped pair or
    // a wrong sign shows up.
    const TPunkt3D expected[3] = {Punkt3D(1, -3, 2), Punkt3D(3, 2, -1), Punkt3D(-2, 1, 3)};
    for (int32_t axis = 0; axis <= 2; ++axis) {
        SCOPED_TRACE(axis);
        TPieceShape s;
        s.VertexHigh = 0;
        s.Vertices[0] = p;
        Rotate(s, axis, HalfPi);
        EXPECT_NEAR(double(s.Vertices[0].X), double(expected[axis].X), 1e-15);
        EXPECT_NEAR(double(s.Vertices[0].Y), double(expected[axis].Y), 1e-15);
        EXPECT_NEAR(double(s.Vertices[0].Z), double(expected[axis].Z), 1e-15);
    }
}

TEST(Rotate, KeepsTheTinyRemaindersOfAQuarterTurn) {
    // cos of the extended value nearest pi/2 is not 0: the turned X of (1, 0, 0) about z is
    // a tiny non-zero number, not snapped to 0.
    TPieceShape s;
    s.VertexHigh = 0;
    s.Vertices[0] = Punkt3D(1, 0, 0);
    Rotate(s, 2, HalfPi);
    EXPECT_NE(s.Vertices[0].X, 0.0L);
    // With pi/2 held only as a double the remainder would be about 6e-17, so this bound also
    // demands extended precision.
    EXPECT_LT(std::fabs(s.Vertices[0].X), 1e-18L);
}

TEST(Rotate, TurnsOnlyTheVerticesUpToVertexHigh) {
    TPieceShape s = SampleShape();
    // No slot is left at zero, where a turn would go unnoticed: vertex 8 is (8, -8, 16) and would
    // become (16, -8, -8).
    for (int i = 8; i < 24; ++i) s.Vertices[i] = Punkt3D(i, -i, 2 * i);
    s.CubeHigh = 0;
    // The same turn would take this cube to (-1, 3, -1), so an unchanged value proves that Rotate
    // leaves the cubes alone.
    s.Cubes[0] = {1, 3, -1};
    s.EdgeHigh = 0;
    s.Edges[0] = {1, 2};
    const TPieceShape before = s;
    Rotate(s, 1, HalfPi);
    // Vertex 1 goes from (1, 0, 0) to about (0, 0, -1), which shows that the turn did take place.
    EXPECT_NE(s.Vertices[1].X, before.Vertices[1].X);
    for (int i = 8; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.Vertices[i].X, before.Vertices[i].X);
        EXPECT_EQ(s.Vertices[i].Y, before.Vertices[i].Y);
        EXPECT_EQ(s.Vertices[i].Z, before.Vertices[i].Z);
    }
    EXPECT_EQ(s.Cubes[0], before.Cubes[0]);
    EXPECT_EQ(s.Edges[0].A, 1);
    EXPECT_EQ(s.Edges[0].B, 2);
}

TEST(Rotate, ChangesNothingForAnAxisOutsideZeroToTwoOrAnEmptyList) {
    for (int32_t axis : {3, -1, 7}) {
        SCOPED_TRACE(axis);
        TPieceShape s = SampleShape();
        Rotate(s, axis, HalfPi);
        for (int i = 0; i < 24; ++i) {
            // Compared exactly, because an unknown axis must leave the values untouched, not
            // merely turn them by nothing.
            EXPECT_EQ(s.Vertices[i].X, SampleShape().Vertices[i].X);
            EXPECT_EQ(s.Vertices[i].Y, SampleShape().Vertices[i].Y);
            EXPECT_EQ(s.Vertices[i].Z, SampleShape().Vertices[i].Z);
        }
    }
    TPieceShape empty = SampleShape();
    // An upper index of -1 means no vertices, as 0 would still mean one. The coordinates stay in
    // the array, and a turn about z would have taken vertex 1's X from 1 to about 0.
    empty.VertexHigh = -1;
    Rotate(empty, 2, HalfPi);
    EXPECT_EQ(empty.Vertices[1].X, 1.0L);
}

} // namespace
