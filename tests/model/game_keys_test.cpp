// SPDX-License-Identifier: GPL-3.0-or-later
// What the keys do in a game: the table of virtual-key codes, the table of characters, the
// hard drop, the catch-up of the fall timer, and which keys act while the game is paused or over.
#include "CycleFixture.h"
#include "support/RowName.h"

#include "model/KeyCommands.h"

#include <array>
#include <vector>

namespace {

// ---- keys by code while a piece falls ----

struct CodeCase {
    const char* name;
    uint16_t code;
    // The expected shift in cells. dz grows towards the floor, so Enter, which lowers the piece,
    // has 1 here.
    int dx, dy, dz;

    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

class KeyDownWhileFalling : public CycleTest, public ::testing::WithParamInterface<CodeCase> {};

// The cube is first moved to (3, 3, 1), where each of the shifts has room, so a case that expects
// no movement cannot pass merely because a wall was in the way.
TEST_P(KeyDownWhileFalling, MovesTheCubeAsTheTableSays) {
    const CodeCase& c = GetParam();
    C().NewGame();
    Pit().Clear();
    PlaceShape(0); // a single cube
    ASSERT_TRUE(Piece().TryMove(2, 2, 0));
    // Taken after the piece has been placed and moved, so that only drawing caused by the key is
    // counted.
    const int draws = View.DrawCount;
    C().FormKeyDown(c.code);
    EXPECT_EQ(C().Stein().X, 3 + c.dx);
    EXPECT_EQ(C().Stein().Y, 3 + c.dy);
    EXPECT_EQ(C().Stein().Z, 1 + c.dz);
    if (c.dx || c.dy || c.dz)
        EXPECT_GT(View.DrawCount, draws) << "redrawn after a shift";
    else
        EXPECT_EQ(View.DrawCount, draws);
    EXPECT_EQ(C().Timer1().Interval(), 549);
    // Lowering the piece by Enter is not a tick: the tag stays 0, so such a step does not add to
    // the fall count, and the running interval is kept.
    EXPECT_EQ(C().Timer1().Tag, 0);
}

// The codes are written as plain numbers to pin the values that arrive from the keyboard,
// independently of the names in VK. LetterA does nothing here because letters act through
// FormKeyPress.
INSTANTIATE_TEST_SUITE_P(
    Codes, KeyDownWhileFalling,
    ::testing::Values(CodeCase{"Enter", 13, 0, 0, 1}, CodeCase{"Left", 37, -1, 0, 0},
                      CodeCase{"Up", 38, 0, 1, 0}, CodeCase{"Right", 39, 1, 0, 0},
                      CodeCase{"Down", 40, 0, -1, 0}, CodeCase{"ShiftKeyAlone", 16, 0, 0, 0},
                      CodeCase{"LetterA", 65, 0, 0, 0}, CodeCase{"Escape", 27, 0, 0, 0},
                      CodeCase{"F4", 115, 0, 0, 0}, CodeCase{"NoCode", 0, 0, 0, 0}),
    RowName);

TEST_F(CycleTest, RefusedShiftDoesNotEvenRedraw) {
    C().NewGame();
    Pit().Clear();
    PlaceShape(0); // at (1, 1, 1): nothing to the left or below
    const int draws = View.DrawCount;
    C().FormKeyDown(VK::Left);
    C().FormKeyDown(VK::Down);
    EXPECT_EQ(C().Stein().X, 1);
    EXPECT_EQ(C().Stein().Y, 1);
    EXPECT_EQ(View.DrawCount, draws);
}

// ---- the hard drop ----

TEST_F(CycleTest, SpaceDropsToTheBottomAndTheNextTickLandsWithFallCountZero) {
    C().NewGame();
    Pit().Clear();
    PlaceShape(0);
    // Moves the clock away from the start of the game; otherwise an old tick start could not be
    // told from a renewed one.
    Clock.Advance(200);
    C().FormKeyDown(VK::Space);
    EXPECT_EQ(C().Stein().Z, 12);
    EXPECT_EQ(C().Timer1().Tag, 1);
    EXPECT_EQ(C().Timer1().Interval(), 385);
    EXPECT_EQ(C().TickStart(), Clock.Now);
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(C().Steine(), 0);

    C().Timer1Timer();
    EXPECT_EQ(C().Steine(), 1);
    EXPECT_TRUE(Pit().Cells(1, 1, 12));
    EXPECT_EQ(C().Punkte(), 6 * (5 + 12 + 1 - 0));
}

// A drop that moves nothing must not count as a drop. If it restarted the timer, pressing Space
// again and again could put off the landing, and setting the tag to 1 would wipe out the fall
// count.
TEST_F(CycleTest, SpaceOnARestingPieceLeavesTheTimerAlone) {
    C().NewGame();
    Pit().Clear();
    PlaceShape(0);
    while (Piece().TryMove(0, 0, 1)) {
    }
    // An arbitrary negative value that neither a new piece nor a drop would leave, so any write to
    // the tag shows up.
    FallTimer.Tag = -4;
    const uint32_t tickStart = C().TickStart();
    Clock.Advance(300);
    C().FormKeyDown(VK::Space);
    EXPECT_EQ(C().Timer1().Tag, -4);
    EXPECT_EQ(C().Timer1().Interval(), 549);
    EXPECT_EQ(C().TickStart(), tickStart);
}

// The drop's interval belongs to the piece and not to a single tick: after sinking from layer 11
// to 12 the cube still waits 385 ms, and the level's own interval returns with the next piece.
TEST_F(CycleTest, DroppedPieceShiftedOverAGapSinksOnAt385Milliseconds) {
    FloorWithOneGap(2, 1);
    PlaceShape(0);
    C().FormKeyDown(VK::Space);
    ASSERT_EQ(C().Stein().Z, 11);
    C().FormKeyDown(VK::Right); // over the gap
    C().Timer1Timer();          // sinks into it
    EXPECT_EQ(C().Stein().Z, 12);
    EXPECT_EQ(C().Steine(), 0);
    EXPECT_EQ(C().Timer1().Interval(), 385);
}

// ---- keys by character ----

using CubeList = std::vector<std::array<int32_t, 3>>;

// Lists the pit cells of the piece in the order of its cubes. CubeHigh is the highest index, not
// the count, hence the <=. Lists are compared position by position, so two pieces are equal here
// only if each cube sits in the same cell.
CubeList CubesOf(const TStein& piece) {
    CubeList cubes;
    for (int i = 0; i <= piece.Shape.CubeHigh; ++i) {
        int32_t x, y, z;
        piece.CubeCell(piece.Shape.Cubes[i], x, y, z);
        cubes.push_back({x, y, z});
    }
    return cubes;
}

struct TurnCase {
    const char* name;
    char16_t key;
    int axis;
    // Sign of the quarter turn: it is multiplied by HalfPi, so 1 and -1 are opposite turns about
    // the same axis.
    int sense;

    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class TurnKeys : public CycleTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    // An L of three cubes in the middle of the pit: every quarter turn moves its cubes.
    void FallingL() {
        C().NewGame();
        Pit().Clear();
        for (int n = 0; n < TDaten::ShapeCount; ++n) {
            TPieceShape shape;
            TDaten::Hole_Daten(static_cast<uint8_t>(n), shape);
            if (shape.CubeHigh != 2) continue;
            PlaceShape(n);
            // Moves the piece away from the walls and the top, to give the turns room; a shape
            // that cannot enter or cannot get there is skipped.
            if (!C().Timer1().Enabled() || !Piece().TryMove(1, 1, 4)) continue;
            bool allMove = true;
            for (int axis = 0; axis < 3; ++axis)
                for (long double angle : {HalfPi, -HalfPi}) {
                    TStein turned = C().Stein();
                    // The trial turn is made on a copy, and clearing its view keeps it from
                    // drawing on the one the game uses.
                    turned.View = nullptr;
                    allMove = allMove && turned.TryTurn(axis, angle) &&
                              CubesOf(turned) != CubesOf(C().Stein());
                }
            if (allMove) return;
        }
        // FAIL only leaves this helper, not the test that called it, which is why the callers
        // check HasFatalFailure before they go on.
        FAIL() << "no three-cube piece turns visibly about every axis";
    }
};

TEST_P(TurnKeys, LowerCaseLetterTurnsThePieceLikeTryTurn) {
    const TurnCase& c = GetParam();
    FallingL();
    ASSERT_FALSE(HasFatalFailure());
    TStein expected = C().Stein();
    expected.View = nullptr;
    // TryTurn on a copy gives the reference, so the test fixes which axis and sense belong to the
    // letter and leaves the turning itself to TryTurn.
    ASSERT_TRUE(expected.TryTurn(c.axis, c.sense * HalfPi));
    C().FormKeyPress(c.key);
    EXPECT_EQ(CubesOf(C().Stein()), CubesOf(expected));
}

// The vertices are compared exactly, so the expected shape has to go through the same arithmetic.
// Three turns by a third round differently from one whole quarter turn, which is why each mode
// builds its own reference.
TEST_P(TurnKeys, TheWireframeTurnsInTheSameSenseAsTheCubes) {
    const TurnCase& c = GetParam();
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "in one jump");
        C().Settings.Animation = animated;
        FallingL();
        ASSERT_FALSE(HasFatalFailure());
        TPieceShape expected = C().Stein().Shape;
        if (animated)
            for (int k = 0; k < 3; ++k)
                Rotate(expected, c.axis, c.sense * HalfPi * TStein::OneThird);
        else
            Rotate(expected, c.axis, c.sense * HalfPi);
        C().FormKeyPress(c.key);
        // VertexHigh is the last valid index, as CubeHigh is for the cubes.
        for (int32_t i = 0; i <= expected.VertexHigh; ++i) {
            EXPECT_EQ(C().Stein().Shape.Vertices[i].X, expected.Vertices[i].X) << "vertex " << i;
            EXPECT_EQ(C().Stein().Shape.Vertices[i].Y, expected.Vertices[i].Y) << "vertex " << i;
            EXPECT_EQ(C().Stein().Shape.Vertices[i].Z, expected.Vertices[i].Z) << "vertex " << i;
        }
    }
}

TEST_P(TurnKeys, UpperCaseLetterTurnsNothing) {
    const TurnCase& c = GetParam();
    FallingL();
    ASSERT_FALSE(HasFatalFailure());
    const CubeList before = CubesOf(C().Stein());
    // Shifts the letter to its capital, for example q to Q, which is what Shift or Caps Lock would
    // type.
    C().FormKeyPress(static_cast<char16_t>(c.key - u'a' + u'A'));
    EXPECT_EQ(CubesOf(C().Stein()), before);
}

TEST_P(TurnKeys, APadKeyChosenForTheTurnTurnsAndTheLetterNoLonger) {
    const TurnCase& c = GetParam();
    // A letter key is stored under the code of its capital: for the character a the command is
    // looked up under 'A'.
    const auto command = TKeyMap::Builtin().CommandOn(static_cast<uint16_t>(c.key - u'a' + 'A'));
    ASSERT_TRUE(command.has_value());
    C().Settings.Keys.SetKey(*command, VK::Numpad0 + 7);
    FallingL();
    ASSERT_FALSE(HasFatalFailure());
    const CubeList before = CubesOf(C().Stein());
    C().FormKeyPress(c.key);
    // The letter must have lost its turn before the pad key is tried; otherwise the second
    // comparison would start from a piece already turned.
    EXPECT_EQ(CubesOf(C().Stein()), before);
    TStein expected = C().Stein();
    expected.View = nullptr;
    ASSERT_TRUE(expected.TryTurn(c.axis, c.sense * HalfPi));
    C().FormKeyDown(VK::Numpad0 + 7);
    EXPECT_EQ(CubesOf(C().Stein()), CubesOf(expected));
}

INSTANTIATE_TEST_SUITE_P(Letters, TurnKeys,
                         ::testing::Values(TurnCase{"a", u'a', 0, 1}, TurnCase{"q", u'q', 0, -1},
                                           TurnCase{"s", u's', 1, 1}, TurnCase{"w", u'w', 1, -1},
                                           TurnCase{"e", u'e', 2, 1}, TurnCase{"d", u'd', 2, -1}),
                         RowName);

// After 6000 ms at an interval of 549 ms a step is overdue, and typing any character would
// normally force it. The pause has to take effect first, so that the same key press does not also
// lower the piece.
TEST_F(CycleTest, PPausesTheRunningGameAndTheCatchUpThenDoesNothing) {
    C().NewGame();
    Pit().Clear();
    PlaceShape(0);
    Clock.Advance(6000);
    C().FormKeyPress(u'p');
    EXPECT_TRUE(C().Paused());
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_EQ(C().Stein().Z, 1);
    EXPECT_EQ(C().Timer1().Tag, 0);
}

// ---- keys while paused or over ----

// F2 and F6 are the menus' keys (see the window's tests): the game itself leaves them alone.
TEST_F(CycleTest, WhilePausedOnlyPActs) {
    C().NewGame();
    Pit().Clear();
    PlaceShape(0);
    ASSERT_TRUE(Piece().TryMove(2, 2, 0));
    C().TogglePause();
    ASSERT_TRUE(C().Paused());
    for (uint16_t code :
         {VK::Return, VK::Space, VK::Left, VK::Up, VK::Right, VK::Down, VK::F2, VK::F6})
        C().FormKeyDown(code);
    for (char16_t ch : {u'a', u'q', u's', u'w', u'e', u'd', u'x'}) C().FormKeyPress(ch);
    EXPECT_EQ(C().Stein().X, 3);
    EXPECT_EQ(C().Stein().Y, 3);
    EXPECT_EQ(C().Stein().Z, 1);
    EXPECT_TRUE(C().Paused());
    EXPECT_FALSE(C().Timer1().Enabled());

    C().FormKeyPress(u'p'); // resumes
    EXPECT_FALSE(C().Paused());
    EXPECT_TRUE(C().Timer1().Enabled());
}

// P is among the keys because a finished game must not be turned into a paused one, from which it
// could be resumed.
TEST_F(CycleTest, AfterTheGameIsOverNoKeyActs) {
    CycleMoves::EndByAFullOpening(C(), Pit());
    ASSERT_TRUE(C().GameOver());
    for (uint16_t code :
         {VK::Return, VK::Space, VK::Left, VK::Up, VK::Right, VK::Down, VK::F2, VK::F6})
        C().FormKeyDown(code);
    for (char16_t ch : {u'a', u'p', u'd'}) C().FormKeyPress(ch);
    EXPECT_FALSE(C().Paused());
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_TRUE(C().GameOver());
}

// ---- the catch-up of the fall timer ----

TEST_F(CycleTest, CharacterAfterSixSecondsAtLevelZeroForcesOneStepAndNotAgainASecondLater) {
    C().Settings.StartLevel = 0;
    C().NewGame();
    Pit().Clear();
    PlaceShape(0);
    ASSERT_EQ(C().Timer1().Interval(), 5275);
    Clock.Advance(6000);
    C().FormKeyPress(u'x');
    EXPECT_EQ(C().Stein().Z, 2);
    EXPECT_EQ(C().Timer1().Tag, -1);
    EXPECT_EQ(C().TickStart(), Clock.Now);

    Clock.Advance(1000);
    C().FormKeyPress(u'x');
    EXPECT_EQ(C().Stein().Z, 2);

    // Together with the 1000 ms before it this makes 5276 ms since the forced step, one more than
    // the interval of 5275.
    Clock.Advance(4276);    // more than a whole interval after the forced step
    C().FormKeyPress(u'A'); // upper case: no turn, but the catch-up
    EXPECT_EQ(C().Stein().Z, 3);
}

struct CatchUpCase {
    const char* name;
    // Clock value at which the game begins; elapsed is added to it and may carry the 32-bit
    // counter past its end.
    uint32_t start;
    uint32_t elapsed;
    bool steps;

    friend void PrintTo(const CatchUpCase& c, std::ostream* os) { *os << c.name; }
};

class CatchUpAcrossTheWrap : public CycleTest, public ::testing::WithParamInterface<CatchUpCase> {};

// The elapsed time has to be the unsigned difference of the two clock values, which stays right
// when the counter wraps. From 0xFFFFF000 there are 4096 ms to the wrap, so 6000 ms later the
// clock reads 1904, and 1904 minus the start is still 6000. Comparing the clock with start plus
// interval would fail here.
TEST_P(CatchUpAcrossTheWrap, StepsOnlyAfterMoreThanAWholeInterval) {
    const CatchUpCase& c = GetParam();
    Clock.Now = c.start;
    C().Settings.StartLevel = 0;
    C().NewGame();
    Pit().Clear();
    PlaceShape(0);
    ASSERT_EQ(C().TickStart(), c.start);
    Clock.Advance(c.elapsed);
    C().FormKeyPress(u'x');
    EXPECT_EQ(C().Stein().Z, c.steps ? 2 : 1);
    // Without a step the tick start has to stay as it was, so that short waits between characters
    // add up instead of starting afresh.
    EXPECT_EQ(C().TickStart(), c.steps ? Clock.Now : c.start);
}

// The pair of 5275 and 5276 ms pins the comparison as strictly greater, and the last case repeats
// the upper value across the wrap, where 5276 ms from 0xFFFFFFF0 end at 5260.
INSTANTIATE_TEST_SUITE_P(
    Ticks, CatchUpAcrossTheWrap,
    ::testing::Values(CatchUpCase{"SixSecondsAcrossTheWrap", 0xFFFFF000u, 6000, true},
                      CatchUpCase{"OneSecondAcrossTheWrap", 0xFFFFFE00u, 1000, false},
                      CatchUpCase{"SixSecondsEndingJustBeforeTheWrap", 0xFFFFFFFFu - 6500, 6000,
                                  true},
                      CatchUpCase{"ExactlyOneInterval", 123456, 5275, false},
                      CatchUpCase{"OneMillisecondMore", 123456, 5276, true},
                      CatchUpCase{"OneMillisecondMoreAcrossTheWrap", 0xFFFFFFF0u, 5276, true}),
    RowName);

} // namespace
