// SPDX-License-Identifier: GPL-3.0-or-later
// The fall tick, the grace tick, landing, the end of a game, pausing and modal windows.
#include "CycleFixture.h"
#include "support/RowName.h"

#include <set>

namespace {

// Single cube at level 5 in a 5x5x12 pit: piece points are 6 * (5 + 12 + 1 - fall count).
int32_t SingleCubePoints(int32_t fallCount) {
    // At level 5 and depth 12 no free fall gives 6 * 18 = 108 points and eleven free falls give 6
    // * 7 = 42. Both values are fixed here, so a test with another level or depth has to write the
    // sum out itself.
    return 6 * (5 + 12 + 1 - fallCount);
}

TEST_F(CycleTest, NothingRunsBeforeTheFirstGame) {
    EXPECT_FALSE(C().GameStarted());
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_EQ(C().Punkte(), 0);
    EXPECT_FALSE(C().GameOver());
    // The host must not have been asked for a pit yet; that request belongs to the start of a
    // game.
    EXPECT_EQ(Host.PitRebuilds, 0);
}

TEST_F(CycleTest, NewGameRunsTheFirstPieceInLayerOne) {
    C().NewGame();
    EXPECT_TRUE(C().GameStarted());
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(C().Timer1().Tag, 0);
    EXPECT_EQ(C().Timer1().Interval(), 549); // level 5
    // The tick start is the reference for the catch-up on a key press, so a new game has to set it
    // to the present clock value.
    EXPECT_EQ(C().TickStart(), Clock.Now);
    EXPECT_EQ(C().Stein().Z, 1);
    EXPECT_EQ(C().Stein().X, 1);
    EXPECT_EQ(C().Stein().Y, 1);
}

// The tag holds both the fall count and the grace. A tick first takes one off. If the piece is
// then blocked while the tag is negative, the sign flips and the piece gets one more tick; if it
// is blocked at 0 or above, it lands with the tag as its fall count. Here 0 becomes -1 and flips
// to 1, and the second tick brings it to 0.
TEST_F(CycleTest, PieceOverABlockedCellLandsOnTheSecondTickWithFallCountZero) {
    C().NewGame();
    Pit().Occupy(1, 1, 2);
    PlaceShape(0);
    ASSERT_TRUE(C().Timer1().Enabled());

    C().Timer1Timer(); // blocked with tag -1: the grace tick
    EXPECT_EQ(C().Timer1().Tag, 1);
    EXPECT_EQ(C().Steine(), 0);
    EXPECT_TRUE(C().Timer1().Enabled());

    C().Timer1Timer(); // tag 0: lands
    EXPECT_EQ(C().Steine(), 1);
    EXPECT_TRUE(Pit().Cells(1, 1, 1));
    EXPECT_EQ(C().Punkte(), SingleCubePoints(0));
}

TEST_F(CycleTest, PieceFallingFreelyGetsOneGraceTickThenLandsWithItsFallCount) {
    C().NewGame();
    Pit().Clear();
    PlaceShape(0);
    // Each free fall leaves the tag one lower, so eleven of them take the piece from layer 1 to
    // the floor and the tag from 0 to -11.
    for (int k = 1; k <= 11; ++k) C().Timer1Timer(); // layers 2..12
    EXPECT_EQ(C().Stein().Z, 12);
    EXPECT_EQ(C().Timer1().Tag, -11);
    C().Timer1Timer();
    EXPECT_EQ(C().Timer1().Tag, 12); // k + 1 after k free falls
    EXPECT_EQ(C().Steine(), 0);
    C().Timer1Timer();
    EXPECT_EQ(C().Steine(), 1);
    // The landing tick takes the tag from 12 to 11, which is the number of free falls, so the
    // piece earns 6 * (18 - 11) = 42 points.
    EXPECT_EQ(C().Punkte(), SingleCubePoints(11));
}

// Grace is given once per piece because the flipped tag stays positive while it counts down. Ten
// free falls leave -10, the blocked tick makes -11 and flips it to 11, and sinking into the gap
// takes it to 10. The next blocked tick finds 9, which is not negative, so the piece lands without
// another pause.
TEST_F(CycleTest, PieceMovedOverAGapDuringGraceFallsOnAndLandsWithoutFurtherGrace) {
    FloorWithOneGap(2, 1);
    PlaceShape(0);
    for (int k = 1; k <= 10; ++k) C().Timer1Timer(); // down to layer 11
    C().Timer1Timer();                               // blocked: grace, tag 11
    ASSERT_EQ(C().Timer1().Tag, 11);
    ASSERT_TRUE(Piece().TryMove(1, 0, 0)); // over the gap
    C().Timer1Timer();                     // sinks into the gap, tag 10
    EXPECT_EQ(C().Stein().Z, 12);
    EXPECT_EQ(C().Steine(), 0);
    C().Timer1Timer(); // blocked with tag 9: lands at once, filling the floor layer
    EXPECT_EQ(C().Steine(), 1);
    // The cube fills the one open cell of the floor layer, so the landing also has to count a
    // completed layer.
    EXPECT_EQ(C().Reihen(), 1);
}

TEST_F(CycleTest, DroppedPieceLandsOnTheNextTickWithFallCountZeroEvenAtLevelNine) {
    C().Settings.StartLevel = 9;
    C().NewGame();
    Pit().Clear();
    PlaceShape(0);
    EXPECT_EQ(C().Timer1().Interval(), 55);
    // What the drop key leaves behind: the piece at the bottom, tag 1, 385 ms.
    while (Piece().TryMove(0, 0, 1)) {
    }
    // Tag 1 stands for a grace already used up: the next tick makes it 0, and a blocked piece then
    // lands with fall count 0, however many layers it was dropped through.
    FallTimer.Tag = 1;
    FallTimer.SetEnabled(false);
    FallTimer.SetInterval(385);
    FallTimer.SetEnabled(true);
    C().Timer1Timer();
    EXPECT_EQ(C().Steine(), 1);
    // Written out because SingleCubePoints assumes level 5; at level 9 the result is 6 * 22 = 132.
    EXPECT_EQ(C().Punkte(), 6 * (9 + 12 + 1 - 0));
    // The next piece runs at the level's own interval again.
    EXPECT_EQ(C().Timer1().Interval(), 55);
}

struct ChoiceCase {
    const char* name;
    int breite, hoehe, blockSet;
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class PieceChoice : public CycleTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The draws are collected in a set, so repeats vanish and only the kinds of piece count. The many
// draws are there to let each fitting piece turn up; one that is too large, or one that is
// missing, makes the two sets differ.
TEST_P(PieceChoice, DrawsExactlyThePiecesOfTheSetThatFitTheCrossSection) {
    const ChoiceCase& c = GetParam();
    C().Settings.Breite = c.breite;
    C().Settings.Hoehe = c.hoehe;
    C().Settings.BlockSet = c.blockSet;
    std::set<int> drawn;
    for (int i = 0; i < 5000; ++i) drawn.insert(C().ChoosePiece());
    // The sets of pieces are prefixes of one table: set c.blockSet consists of the first
    // PiecesPerSet entries. A piece has to fit both sides, so in a 3 by 7 pit a piece of size 4 is
    // left out although the longer side would take it. The 7 by 3 case checks the same rule with
    // the sides exchanged.
    std::set<int> fitting;
    for (int n = 0; n < TDaten::PiecesPerSet[c.blockSet]; ++n)
        if (TDaten::PieceSize[n] <= c.breite && TDaten::PieceSize[n] <= c.hoehe) fitting.insert(n);
    EXPECT_EQ(drawn, fitting);
}

INSTANTIATE_TEST_SUITE_P(Pits, PieceChoice,
                         ::testing::Values(ChoiceCase{"ThreeWideHard", 3, 7, 2},
                                           ChoiceCase{"ThreeHighHard", 7, 3, 2},
                                           ChoiceCase{"SevenBySevenHard", 7, 7, 2},
                                           ChoiceCase{"FourByFourHard", 4, 4, 2},
                                           ChoiceCase{"ThreeWideEasy", 3, 3, 0},
                                           ChoiceCase{"SevenBySevenMedium", 7, 7, 1}),
                         RowName);

TEST_F(CycleTest, GameEndsAtOnceWhenTheFirstPieceCannotEnter) {
    // A score of 0 does not exceed a lowest entry of 0, so the losing cue is expected although the
    // list is as easy to enter as it can be.
    Host.Lowest = 0;
    StartHopelessGame();
    EXPECT_TRUE(C().GameOver());
    EXPECT_TRUE(Host.GameOverShown);
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_FALSE(Host.TimerRunning);
    EXPECT_EQ(Host.Cues, std::vector<std::string>{"Verloren.mid"});
    EXPECT_EQ(C().Punkte(), 0);
    EXPECT_EQ(Host.Entered, std::vector<int32_t>{0}); // the hand-off of a score of 0
}

// The cue and the hand-off are decided separately: 101 against 100 earns the better cue, while the
// rating being switched off still keeps the score from being handed to the host.
TEST_F(CycleTest, AResultAboveTheTenthEntryEndsWithTheLayerCueAndWithoutRatingNoEntry) {
    C().Settings.Wertung = false;
    Host.Lowest = 100;
    C().NewGame();
    C().SetCounter(TCounter::Punkte, 101);
    C().StopTimer();
    // All 25 cells of layer 1 are filled, so the piece requested next finds no room and the game
    // ends.
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) Pit().Occupy(x, y, 1);
    C().NextPiece();
    EXPECT_EQ(Host.Cues, std::vector<std::string>{"Reihe.mid"});
    EXPECT_TRUE(Host.Entered.empty());
}

// The comparison is strict: 100 against 100 does not count as better. The score is handed over all
// the same, since the cue does not decide that.
TEST_F(CycleTest, AResultEqualToTheTenthEntryEndsWithTheLosingCue) {
    Host.Lowest = 100;
    C().NewGame();
    C().SetCounter(TCounter::Punkte, 100);
    C().StopTimer();
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) Pit().Occupy(x, y, 1);
    C().NextPiece();
    EXPECT_EQ(Host.Cues, std::vector<std::string>{"Verloren.mid"});
    EXPECT_EQ(Host.Entered, std::vector<int32_t>{100});
}

TEST_F(CycleTest, WithTheSoundOffNoCueIsAskedFor) {
    C().Settings.Ton = false;
    StartHopelessGame();
    EXPECT_TRUE(Host.Cues.empty());
}

TEST_F(CycleTest, PauseIsRefusedBeforeTheFirstGame) {
    C().TogglePause();
    EXPECT_FALSE(C().Paused());
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_FALSE(Host.PausedShown);
}

TEST_F(CycleTest, PauseIsRefusedAfterGameOver) {
    StartHopelessGame();
    ASSERT_TRUE(C().GameOver());
    C().TogglePause();
    EXPECT_FALSE(C().Paused());
    EXPECT_FALSE(C().Timer1().Enabled());
}

// The ten seconds of the pause must not count as falling time. With the old tick start, the first
// character typed after resuming would find far more than 549 ms elapsed and force a step.
TEST_F(CycleTest, PauseStopsThePieceAndResumingRenewsTheInterval) {
    C().NewGame();
    C().TogglePause();
    EXPECT_TRUE(C().Paused());
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_TRUE(Host.PausedShown);

    Clock.Advance(10000);
    C().TogglePause();
    EXPECT_FALSE(C().Paused());
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(C().TickStart(), Clock.Now);
    EXPECT_FALSE(Host.PausedShown);
}

// The flag tells whether the pause window is still showing. An activation that arrives while it is
// up must not resume the game behind it.
TEST_F(CycleTest, ActivationResumesOnlyAfterThePauseWindowHasClosed) {
    C().NewGame();
    C().TogglePause();
    C().FormActivate(true); // pause window still shown
    EXPECT_TRUE(C().Paused());
    EXPECT_FALSE(C().Timer1().Enabled());

    C().FormActivate(false); // the pause window has been closed
    EXPECT_FALSE(C().Paused());
    EXPECT_TRUE(C().Timer1().Enabled());
}

TEST_F(CycleTest, ModalWindowHoldsARunningGameAndRenewsTickStart) {
    C().NewGame();
    Clock.Advance(3000);
    // Starts as true so that the test also fails if the callable is not run at all.
    bool wasRunningInside = true;
    C().RunModal([&] {
        wasRunningInside = C().Timer1().Enabled();
        return false;
    });
    EXPECT_FALSE(wasRunningInside);
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_EQ(C().TickStart(), Clock.Now);
}

// Closing a modal window restarts the timer only if it was running when the window opened;
// otherwise opening a window during a pause would end the pause.
TEST_F(CycleTest, ModalWindowLeavesAStoppedGameStopped) {
    C().NewGame();
    C().TogglePause();
    C().RunModal([] { return false; });
    EXPECT_FALSE(C().Timer1().Enabled());
}

TEST_F(CycleTest, LevelRiseChangesTheIntervalOnlyForTheNextPiece) {
    C().Settings.StartLevel = 0;
    C().NewGame();
    Pit().Clear();
    // One cube short of level 1 in a 5x5 pit (150 cubes).
    C().SetCounter(TCounter::Steine, 149);
    PlaceShape(0);
    EXPECT_EQ(C().Timer1().Interval(), 5275);
    // The 150th cube raises the level in the same tick that lands the piece and places the next
    // one, so the interval read afterwards already belongs to the new piece.
    ASSERT_GT(TicksUntilLanding(), 0);
    EXPECT_EQ(C().Level(), 1);
    EXPECT_EQ(C().Timer1().Interval(), 3352); // the piece placed after the landing
}

} // namespace

namespace {

// ---- the starting fill never blocks a game ----

struct FillCase {
    const char* name;
    // schwierigkeit is the number of layers asked for and filled the number expected after the
    // limit. With set 2 five layers stay open: depth 6 allows 1 and depth 18 allows 13. With set 1
    // a depth of 6 allows 3.
    int32_t tiefe, blockSet, schwierigkeit, filled;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class StartingFill : public CycleTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(StartingFill, FillsAtMostTheHighestDifficultyTheMenusOffer) {
    const FillCase& c = GetParam();
    C().Settings.Tiefe = c.tiefe;
    C().Settings.BlockSet = c.blockSet;
    C().Settings.Schwierigkeit = c.schwierigkeit;
    C().Settings.Szenario = 5; // Gitter: every filled layer holds cells
    C().NewGame();
    EXPECT_EQ(C().FilledLayers(), c.filled);
    EXPECT_EQ(C().Settings.Schwierigkeit, c.schwierigkeit); // the setting keeps its value
    // Layer 1 is the top and layer tiefe the floor, so the fill has to occupy the lowest layers
    // without a break. With depth 6 and one filled layer, only z = 6 may hold cells; with none
    // filled, no layer may.
    for (int32_t z = 1; z <= c.tiefe; ++z)
        EXPECT_EQ(Pit().LayerCount[z] > 0, z > c.tiefe - c.filled) << "layer " << z;
    EXPECT_FALSE(C().GameOver());
    EXPECT_EQ(Host.GaugeBars, c.filled);
}

INSTANTIATE_TEST_SUITE_P(Settings, StartingFill,
                         ::testing::Values(FillCase{"WithinTheLimit", 12, 2, 7, 7},
                                           FillCase{"HardSetDepthSix", 6, 2, 13, 1},
                                           FillCase{"MediumSetDepthSix", 6, 1, 13, 3},
                                           FillCase{"EasySetDepthEighteen", 18, 0, 15, 15},
                                           FillCase{"HardSetDepthEighteenAtItsLimit", 18, 2, 14,
                                                    13},
                                           FillCase{"None", 6, 2, 0, 0}),
                         RowName);

TEST_F(CycleTest, AGameThatEndsAtOnceStillShowsItsPitInTheGauge) {
    // A bar count no pit can have, so the check below proves that the gauge was set during the
    // failed start.
    Host.GaugeBars = -1;
    StartHopelessGame();
    ASSERT_TRUE(C().GameOver());
    EXPECT_EQ(Host.GaugeBars, 6); // the full opening layer: the stack reaches the top
}

// ---- a minimised window holds the game ----

TEST_F(CycleTest, HoldingStopsTheFallAndReleasingRenewsTheInterval) {
    C().NewGame();
    Clock.Advance(300);
    C().SetHeld(true);
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_FALSE(Host.TimerRunning);
    // Far beyond the 549 ms interval, so the key press that follows would force a step if the
    // catch-up did not respect the hold.
    Clock.Advance(60000);
    C().FormKeyPress(u'x'); // no catch-up while held
    EXPECT_EQ(C().Stein().Z, 1);
    C().SetHeld(false);
    EXPECT_TRUE(C().Timer1().Enabled());
    EXPECT_TRUE(Host.TimerRunning);
    EXPECT_EQ(C().TickStart(), Clock.Now);
}

TEST_F(CycleTest, ReleasingLeavesAGameStoppedThatWasNotRunning) {
    C().SetHeld(true); // before the first game
    C().SetHeld(false);
    EXPECT_FALSE(C().Timer1().Enabled());

    C().NewGame();
    C().TogglePause();
    C().SetHeld(true);
    C().SetHeld(false);
    EXPECT_FALSE(C().Timer1().Enabled());
    EXPECT_TRUE(C().Paused());
}

// The second hold finds the timer already stopped. If it stored that state over the first one, the
// release would leave a running game standing still.
TEST_F(CycleTest, HoldingTwiceRemembersTheRunningGame) {
    C().NewGame();
    C().SetHeld(true);
    C().SetHeld(true);
    C().SetHeld(false);
    EXPECT_TRUE(C().Timer1().Enabled());
}

} // namespace
