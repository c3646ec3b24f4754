// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the piece: the quarter turn of the cubes, the shifts off walls (not counted) and
// away from settled cubes (at most two), and the complete restore when a turn is refused.
#include "PitFixture.h"
#include "model/Stein.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// ---- the quarter turn itself: one cube far from every wall and obstacle ----

struct QuarterTurnCase {
    const char* name;
    int32_t axis;
    long double angle;
    TCube turned; // where the cube (1, 3, 5) goes
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const QuarterTurnCase& row, std::ostream* os) {
    *os << row.name;
}

const QuarterTurnCase QuarterTurnCases[] = {
    {"AboutXPositive", 0, HalfPi, {1, -5, 3}},
    {"AboutXNegative", 0, -HalfPi, {1, 5, -3}},
    {"AboutYPositive", 1, HalfPi, {5, 3, -1}},
    {"AboutYNegative", 1, -HalfPi, {-5, 3, 1}},
    {"AboutZPositive", 2, HalfPi, {-3, 1, 5}},
    {"AboutZNegative", 2, -HalfPi, {3, -1, 5}},
    {"AboutZByAngleZeroAsPositive", 2, 0.0L, {-3, 1, 5}},
    {"AboutZOnlyTheSignCounts", 2, -0.001L, {3, -1, 5}},
};

class QuarterTurn : public ::testing::TestWithParam<QuarterTurnCase> {};

TEST_P(QuarterTurn, TurnsTheCubesRightHandedAboutTheTurningCentre) {
    const QuarterTurnCase& c = GetParam();
    TPitGrid pit;
    MakePit(pit, 7, 7, 18);
    TStein piece;
    piece.Pit = &pit;
    piece.Shape = CubesOnly({{1, 3, 5}});
    piece.X = piece.Y = 4;
    piece.Z = 9;
    ASSERT_TRUE(piece.TryTurn(c.axis, c.angle));
    EXPECT_EQ(piece.Shape.Cubes[0], c.turned);
    EXPECT_EQ((CellXYZ{piece.X, piece.Y, piece.Z}), (CellXYZ{4, 4, 9})) << "no shift needed";
}

INSTANTIATE_TEST_SUITE_P(Table, QuarterTurn, ::testing::ValuesIn(QuarterTurnCases), RowName);

TEST(QuarterTurn, FourEqualTurnsBringTheShapeBack) {
    TPitGrid pit;
    MakePit(pit, 7, 7, 18);
    TStein piece;
    piece.Init(&pit, 37, 4, 4, 9);
    const TPieceShape start = piece.Shape;
    for (int32_t axis = 0; axis < 3; ++axis) {
        for (int k = 0; k < 4; ++k) ASSERT_TRUE(piece.TryTurn(axis, -HalfPi));
        ExpectSameShape(piece.Shape, start);
    }
}

TEST(QuarterTurn, LeavesTheWireframeToShowTurn) {
    TPitGrid pit;
    MakePit(pit, 7, 7, 18);
    TStein piece;
    piece.Init(&pit, 5, 4, 4, 9);
    const TPieceShape start = piece.Shape;
    ASSERT_TRUE(piece.TryTurn(1, HalfPi));
    for (int32_t i = 0; i <= start.VertexHigh; ++i)
        EXPECT_EQ(piece.Shape.Vertices[i].X, start.Vertices[i].X);
}

// The wireframe follows a turn with no screen attached: in one jump, or in three steps of a
// third whose last is where the piece keeps its vertices.
TEST(ShowTurn, TurnsTheWireframeWithoutAView) {
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "in one jump");
        TPitGrid pit;
        MakePit(pit, 7, 7, 18);
        TStein piece;
        piece.Init(&pit, 5, 4, 4, 9);
        TPieceShape want = piece.Shape;
        if (animated)
            for (int k = 0; k < 3; ++k) Rotate(want, 1, -HalfPi * TStein::OneThird);
        else
            Rotate(want, 1, -HalfPi);
        ASSERT_TRUE(piece.TryTurn(1, -HalfPi));
        ASSERT_NE(want.Vertices[0].X, piece.Shape.Vertices[0].X); // not turned yet
        piece.ShowTurn(1, -HalfPi, animated);
        for (int32_t i = 0; i <= want.VertexHigh; ++i) {
            EXPECT_EQ(piece.Shape.Vertices[i].X, want.Vertices[i].X) << "vertex " << i;
            EXPECT_EQ(piece.Shape.Vertices[i].Y, want.Vertices[i].Y) << "vertex " << i;
            EXPECT_EQ(piece.Shape.Vertices[i].Z, want.Vertices[i].Z) << "vertex " << i;
        }
    }
}

// ---- turns that need shifts: small pits built by hand ----

struct TurnCase {
    const char* name;
    CellXYZ pit; // Breite, Hoehe, Tiefe
    std::vector<CellXYZ> settled;
    int32_t shape;
    CellXYZ start; // X, Y, Z
    int32_t axis;
    long double angle;
    bool turns;
    CellXYZ end; // position after a turn that succeeds
};

void PrintTo(const TurnCase& row, std::ostream* os) {
    *os << row.name;
}

// clang-format off
const TurnCase TurnCases[] = {
    // Shape 11 along y at X = 1 turns to x = 2, 1, 0, -1: two steps off the left wall.
    {"FourInARowOffTheLeftWallInTwoSteps",
     {5, 5, 6}, {}, 11, {1, 1, 2}, 2, HalfPi, true, {3, 1, 2}},
    {"FourInARowOffTheLeftWallNeedsTheCellsItReaches",
     {5, 5, 6}, {{4, 1, 2}}, 11, {1, 1, 2}, 2, HalfPi, false, {}},
    // Shape 13 turned to a column down to y = -1: two uncounted steps off the lower wall,
    // then two settled cubes push it right twice.
    {"TwoObstacleShiftsAfterTwoWallShiftsAreAllowed",
     {5, 5, 6}, {{1, 4, 2}, {2, 4, 2}}, 13, {1, 1, 2}, 2, -HalfPi, true, {3, 3, 2}},
    {"AThirdObstacleShiftRefusesTheTurn",
     {5, 5, 6}, {{1, 4, 2}, {2, 4, 2}, {3, 4, 2}}, 13, {1, 1, 2}, 2, -HalfPi, false, {}},
    // Shape 12 turned to a row x = 5..1: one settled cube on the left pushes it twice.
    {"OneSettledCubeMetTwiceIsPassed",
     {7, 5, 6}, {{2, 1, 3}}, 12, {4, 1, 3}, 2, HalfPi, true, {6, 1, 3}},
    {"SettledCubesMetThreeTimesInSuccessionRefuseTheTurn",
     {7, 5, 6}, {{2, 1, 3}, {3, 1, 3}}, 12, {4, 1, 3}, 2, HalfPi, false, {}},
    // Off the left wall to X = 2, then a settled cube at x = 3 would push back to smaller x.
    {"AnObstacleShiftThatUndoesTheWallShiftIsRefused",
     {5, 5, 6}, {{3, 1, 2}}, 11, {1, 1, 2}, 2, HalfPi, false, {}},
    // Shape 2 turned about x with a negative angle reaches z = 0: one step deeper.
    {"NearTheOpeningShiftsDeeper",
     {4, 4, 6}, {}, 2, {1, 1, 1}, 0, -HalfPi, true, {1, 1, 2}},
    {"TheShiftFromTheOpeningIsNotCounted",
     {4, 4, 6}, {{1, 1, 3}, {1, 2, 3}}, 2, {1, 1, 1}, 0, -HalfPi, true, {1, 3, 2}},
    {"NearTheFloorShiftsTowardsTheOpening",
     {4, 4, 6}, {}, 2, {1, 1, 6}, 0, HalfPi, true, {1, 1, 4}},
    {"AboutXASettledCubeAboveTheCentrePushesDown",
     {4, 4, 6}, {{2, 2, 3}}, 2, {2, 1, 2}, 0, HalfPi, true, {2, 0, 2}},
    {"AboutYASettledCubeAtTheCentrePushesRight",
     {4, 4, 6}, {{2, 2, 3}}, 3, {2, 2, 2}, 1, HalfPi, true, {3, 2, 2}},
};
// clang-format on

class PieceTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PieceTurns, ATurnShiftsAsDocumentedOrRestoresEverything) {
    const TurnCase& c = GetParam();
    TPitGrid pit;
    MakePit(pit, c.pit[0], c.pit[1], c.pit[2], c.settled);
    TStein piece;
    piece.Init(&pit, c.shape, c.start[0], c.start[1], c.start[2]);
    for (int32_t i = 0; i <= piece.Shape.CubeHigh; ++i) {
        CellXYZ cell;
        piece.CubeCell(piece.Shape.Cubes[i], cell[0], cell[1], cell[2]);
        ASSERT_TRUE(pit.Inside(cell[0], cell[1], cell[2]) && !pit.Cells(cell[0], cell[1], cell[2]))
            << "the piece starts on free cells";
    }
    const TPieceShape before = piece.Shape;
    const std::vector<CellXYZ> cellsBefore = OccupiedCells(pit);

    ASSERT_EQ(piece.TryTurn(c.axis, c.angle), c.turns);

    if (c.turns) {
        EXPECT_EQ((CellXYZ{piece.X, piece.Y, piece.Z}), c.end);
        for (int32_t i = 0; i <= piece.Shape.CubeHigh; ++i) {
            CellXYZ cell;
            piece.CubeCell(piece.Shape.Cubes[i], cell[0], cell[1], cell[2]);
            EXPECT_TRUE(pit.Inside(cell[0], cell[1], cell[2]));
            EXPECT_FALSE(pit.Cells(cell[0], cell[1], cell[2]));
        }
    } else {
        EXPECT_EQ((CellXYZ{piece.X, piece.Y, piece.Z}), c.start);
        ExpectSameShape(piece.Shape, before);
    }
    EXPECT_EQ(OccupiedCells(pit), cellsBefore);
    EXPECT_TRUE(pit.InvariantHolds());
}

INSTANTIATE_TEST_SUITE_P(Table, PieceTurns, ::testing::ValuesIn(TurnCases), RowName);

// ---- single shift steps: one cube at doubled (a, b, c) in a 4 x 4 x 6 pit ----

struct KickCase {
    const char* name;
    TCube cube;
    CellXYZ position; // X, Y, Z before the step
    std::vector<CellXYZ> settled;
    int32_t axis;
    int32_t code;
    int32_t kicksIn;
    int32_t result;
    int32_t kicksOut;
    CellXYZ after;
};

void PrintTo(const KickCase& row, std::ostream* os) {
    *os << row.name;
}

// clang-format off
const KickCase KickCases[] = {
    // name, cube, position, settled cells;
    //     axis, incoming code, kicks before, result, kicks after, position after
    {"AFittingCubeEndsTheSearch",                       {-1, -1, -1}, {2, 2, 2}, {},
         2, 0, 0,  0, 0, {2, 2, 2}},
    {"LeftOfTheWallShiftsRight",                        {-1, -1, -1}, {0, 2, 2}, {},
         2, 0, 0,  1, 0, {0, 2, 2}},
    {"RightOfTheWallShiftsLeft",                        {-1, -1, -1}, {5, 2, 2}, {},
         2, 0, 0,  2, 0, {5, 2, 2}},
    {"BelowTheLowerWallShiftsUp",                       {-1, -1, -1}, {2, 0, 2}, {},
         2, 0, 0,  3, 0, {2, 0, 2}},
    {"AboveTheUpperWallShiftsDown",                     {-1, -1, -1}, {2, 5, 2}, {},
         2, 0, 0,  4, 0, {2, 5, 2}},
    {"AboveTheOpeningShiftsDeeper",                     {-1, -1, -1}, {2, 2, 0}, {},
         2, 0, 0,  5, 0, {2, 2, 0}},
    {"BelowTheFloorShiftsUp",                           {-1, -1, -1}, {2, 2, 7}, {},
         2, 0, 0,  6, 0, {2, 2, 7}},
    {"TheXWallIsTestedBeforeTheYWall",                  {-1, -1, -1}, {0, 0, 2}, {},
         2, 0, 0,  1, 0, {0, 0, 2}},
    {"TheIncomingShiftIsAppliedFirst",                  {-1, -1, -1}, {0, 2, 2}, {},
         2, 1, 0,  0, 0, {1, 2, 2}},
    {"AWallStepHasNoOppositeTest",                      {-1, -1, -1}, {1, 2, 2}, {},
         2, 2, 1,  1, 1, {0, 2, 2}},
    {"ObstacleAtTheCentreTurningAboutZShiftsRight",     {-1, -1, -1}, {2, 2, 2}, {{2, 2, 2}},
         2, 0, 0,  1, 1, {2, 2, 2}},
    {"ObstacleRightOfTheCentreTurningAboutZShiftsLeft", {1, -1, -1},  {2, 2, 2}, {{3, 2, 2}},
         2, 0, 0,  2, 1, {2, 2, 2}},
    {"ObstacleRightOfTheCentreTurningAboutYShiftsLeft", {1, 1, 1},    {2, 2, 2}, {{3, 3, 3}},
         1, 0, 0,  2, 1, {2, 2, 2}},
    {"ObstacleAtTheCentreTurningAboutXShiftsUp",        {1, -1, -1},  {2, 2, 2}, {{3, 2, 2}},
         0, 0, 0,  3, 1, {2, 2, 2}},
    {"ObstacleAboveTheCentreTurningAboutXShiftsDown",   {-1, 1, -1},  {2, 2, 2}, {{2, 3, 2}},
         0, 0, 0,  4, 1, {2, 2, 2}},
    {"ASecondObstacleIsAllowed",                        {-1, -1, -1}, {2, 2, 2}, {{2, 2, 2}},
         2, 0, 1,  1, 2, {2, 2, 2}},
    {"AThirdObstacleFails",                             {-1, -1, -1}, {2, 2, 2}, {{2, 2, 2}},
         2, 0, 2, -1, 3, {2, 2, 2}},
    {"ObstacleShiftLeftAfterAShiftRightFails",          {1, -1, -1},  {1, 2, 2}, {{3, 2, 2}},
         2, 1, 0, -1, 0, {2, 2, 2}},
    {"ObstacleShiftRightAfterAShiftLeftFails",          {-1, -1, -1}, {3, 2, 2}, {{2, 2, 2}},
         2, 2, 0, -1, 0, {2, 2, 2}},
    {"ObstacleShiftDownAfterAShiftUpFails",             {-1, 1, -1},  {2, 1, 2}, {{2, 3, 2}},
         0, 3, 0, -1, 0, {2, 2, 2}},
    {"ObstacleShiftUpAfterAShiftDownFails",             {-1, -1, -1}, {2, 3, 2}, {{2, 2, 2}},
         0, 4, 0, -1, 0, {2, 2, 2}},
    {"ObstacleShiftAfterADepthShiftIsCounted",          {-1, -1, -1}, {2, 2, 1}, {{2, 2, 2}},
         2, 5, 0,  1, 1, {2, 2, 2}},
};
// clang-format on

class KickStep : public ::testing::TestWithParam<KickCase> {};

TEST_P(KickStep, OneStepShiftsThenNamesTheNextShiftOrTheOutcome) {
    const KickCase& c = GetParam();
    TPitGrid pit;
    MakePit(pit, 4, 4, 6, c.settled);
    TStein piece;
    piece.Pit = &pit;
    piece.Shape = CubesOnly({c.cube});
    piece.X = c.position[0];
    piece.Y = c.position[1];
    piece.Z = c.position[2];
    int32_t kicks = c.kicksIn;
    EXPECT_EQ(piece.KickStep(c.code, kicks, c.axis), c.result);
    EXPECT_EQ(kicks, c.kicksOut);
    EXPECT_EQ((CellXYZ{piece.X, piece.Y, piece.Z}), c.after);
}

INSTANTIATE_TEST_SUITE_P(Table, KickStep, ::testing::ValuesIn(KickCases), RowName);

TEST(KickStep, TheFirstCubeThatFailsDecides) {
    // Cube 0 sits on a settled cube, cube 1 beyond the right wall: the obstacle answers.
    TPitGrid pit;
    MakePit(pit, 4, 4, 6, {{4, 2, 2}});
    TStein piece;
    piece.Pit = &pit;
    piece.Shape = CubesOnly({{1, -1, -1}, {3, -1, -1}});
    piece.X = 3;
    piece.Y = piece.Z = 2;
    int32_t kicks = 0;
    EXPECT_EQ(piece.KickStep(0, kicks, 2), 2);
    EXPECT_EQ(kicks, 1);
    piece.Shape = CubesOnly({{3, -1, -1}, {1, -1, -1}});
    kicks = 0;
    EXPECT_EQ(piece.KickStep(0, kicks, 2), 2);
    EXPECT_EQ(kicks, 0) << "the wall comes first now";
}

} // namespace
