// SPDX-License-Identifier: GPL-3.0-or-later
// Placing the piece and shifting it: every shift is tested first and made only when it fits.
#include "PitFixture.h"
#include "model/Daten.h"
#include "model/Stein.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// A row asks for one step along one axis; z grows towards the floor, so {0, 0, 1} goes deeper. A
// start with Z = 0 waits one layer above the first layer of the pit.
struct MoveCase {
    const char* name;
    CellXYZ start; // X, Y, Z of the L piece (cells (X,Y,Z), (X,Y+1,Z), (X+1,Y,Z))
    std::vector<CellXYZ> settled;
    CellXYZ delta;
    bool fits;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const MoveCase& row, std::ostream* os) {
    *os << row.name;
}

// A 4 x 4 x 6 pit and shape 3, the flat L of three cubes.
const MoveCase MoveCases[] = {
    {"TowardsTheLeftWall", {1, 2, 3}, {}, {-1, 0, 0}, false},
    {"TowardsTheRightWall", {3, 2, 3}, {}, {1, 0, 0}, false},
    {"TowardsTheLowerWall", {2, 1, 3}, {}, {0, -1, 0}, false},
    {"TowardsTheUpperWall", {2, 3, 3}, {}, {0, 1, 0}, false},
    {"BelowTheFloor", {2, 2, 6}, {}, {0, 0, 1}, false},
    {"AboveTheOpening", {2, 2, 1}, {}, {0, 0, -1}, false},
    {"IntoASettledCubeMetOnlyByTheLastCube", {2, 2, 3}, {{4, 2, 3}}, {1, 0, 0}, false},
    {"DownOntoASettledCube", {2, 2, 3}, {{2, 3, 4}}, {0, 0, 1}, false},
    {"IntoTheFirstLayerWhereACellIsTaken", {1, 1, 0}, {{1, 2, 1}}, {0, 0, 1}, false},
    {"RightIntoFreeCells", {2, 2, 3}, {}, {1, 0, 0}, true},
    {"LeftIntoFreeCells", {2, 2, 3}, {}, {-1, 0, 0}, true},
    {"UpIntoFreeCells", {2, 2, 3}, {}, {0, 1, 0}, true},
    {"DownIntoFreeCells", {2, 2, 3}, {}, {0, -1, 0}, true},
    {"DeeperIntoFreeCells", {2, 2, 3}, {}, {0, 0, 1}, true},
    {"TowardsTheOpeningIntoFreeCells", {2, 2, 3}, {}, {0, 0, -1}, true},
    {"ToTheFloor", {2, 2, 5}, {}, {0, 0, 1}, true},
    {"PastASettledCubeItDoesNotTouch", {2, 2, 3}, {{2, 2, 4}, {2, 3, 2}}, {1, 0, 0}, true},
    {"FromAboveTheOpeningIntoTheFirstLayer", {1, 1, 0}, {}, {0, 0, 1}, true},
};

class PieceMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PieceMoves, AShiftMovesOnlyWhenEveryCubeLandsOnAFreeCellInsideThePit) {
    const MoveCase& c = GetParam();
    TPitGrid pit;
    MakePit(pit, 4, 4, 6, c.settled);
    TStein piece;
    piece.Init(&pit, 3, c.start[0], c.start[1], c.start[2]);
    // Shape and cells are copied before the attempt, since a refused shift must leave everything
    // as it was and a successful one may change only X, Y and Z.
    const TPieceShape shapeBefore = piece.Shape;
    const std::vector<CellXYZ> cellsBefore = OccupiedCells(pit);

    // From (2,2,3) a step right takes the L to (3,2,3), (3,3,3) and (4,2,3); a settled cube at
    // (4,2,3) blocks the last of these and with it the whole shift.
    EXPECT_EQ(piece.TryMove(c.delta[0], c.delta[1], c.delta[2]), c.fits);

    const CellXYZ expected =
        c.fits ? CellXYZ{c.start[0] + c.delta[0], c.start[1] + c.delta[1], c.start[2] + c.delta[2]}
               : c.start;
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((CellXYZ{piece.X, piece.Y, piece.Z}), expected);
    ExpectSameShape(piece.Shape, shapeBefore);
    EXPECT_EQ(OccupiedCells(pit), cellsBefore) << "the falling piece is never stored";
    EXPECT_TRUE(pit.InvariantHolds());
}

INSTANTIATE_TEST_SUITE_P(Table, PieceMoves, ::testing::ValuesIn(MoveCases), RowName);

TEST(PieceInit, PlacesTheShapeWithoutTestingAndResetsThePenToWhite) {
    TPitGrid pit;
    MakePit(pit, 3, 3, 6, {{1, 1, 1}});
    TStein piece;
    // The pen starts in another colour, or a reset to white could not be told from a pen that was
    // white already.
    piece.PenColor = PenLanded;
    piece.Init(&pit, 2, 1, 1, 1); // on an occupied cell: Init does not look
    EXPECT_EQ(piece.Pit, &pit);
    EXPECT_EQ((CellXYZ{piece.X, piece.Y, piece.Z}), (CellXYZ{1, 1, 1}));
    EXPECT_EQ(piece.PenColor, PenWhite);
    EXPECT_EQ(piece.HighCube(), 2);
    // Cube coordinates are doubled and odd, so -1 is the piece's own cell and 3 lies two cells
    // further: this last cube is at (1,3,1).
    EXPECT_EQ(piece.Shape.Cubes[2], (TCube{-1, 3, -1}));
}

TEST(PieceInit, EveryShapeOfTheSetsEntersTheCornerOfTheOpening) {
    for (int n = 0; n < TDaten::PiecesPerSet[2]; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        TPitGrid pit;
        MakePit(pit, 5, 5, 6);
        TStein piece;
        piece.Init(&pit, n, 1, 1, 0);
        ASSERT_TRUE(piece.TryMove(0, 0, 1));
        // 99 lies beyond every cell of a 5 x 5 x 6 pit, so the first cube replaces it on each
        // axis.
        CellXYZ low{99, 99, 99};
        for (int32_t i = 0; i <= piece.Shape.CubeHigh; ++i) {
            CellXYZ cell;
            piece.CubeCell(piece.Shape.Cubes[i], cell[0], cell[1], cell[2]);
            for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], cell[k]);
        }
        // The minimum is taken per axis, so the cubes together must reach x = 1, y = 1 and z = 1,
        // though no single cube need sit at (1,1,1).
        EXPECT_EQ(low, (CellXYZ{1, 1, 1}));
    }
}

TEST(PieceInit, APieceThatCannotEnterIsRefused) {
    TPitGrid pit;
    // The settled cube fills the cell that shape 0 would enter from Z = 0, so the step is refused
    // and Z stays 0.
    MakePit(pit, 3, 3, 6, {{1, 1, 1}});
    TStein piece;
    piece.Init(&pit, 0, 1, 1, 0);
    EXPECT_FALSE(piece.TryMove(0, 0, 1));
    EXPECT_EQ(piece.Z, 0);
}

} // namespace
