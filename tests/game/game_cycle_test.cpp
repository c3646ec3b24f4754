// The fall tick, the grace tick, landing, the end of a game, pausing and modal windows.
#include "FormFixture.h"

#include "windows/PauseForm.h"

#include <set>

namespace {

// Single cube at level 5 in a 5x5x12 pit: piece points are 6 * (5 + 12 + 1 - fall count).
int32_t SingleCubePoints(int32_t fallCount) {
    // Fall count 0 gives 6 * 18 = 108 points and fall count 11 gives 6 * 7 = 42: the further a
    // piece fell by itself, the less it scores.
    return 6 * (5 + 12 + 1 - fallCount);
}

TEST_F(FormTest, NothingRunsBeforeTheFirstGame) {
    EXPECT_FALSE(F().GameStarted);
    EXPECT_FALSE(F().Timer1.Enabled());
    EXPECT_EQ(F().Punkte->text(), "0");
    EXPECT_EQ(F().Level_->text(), "5");
    EXPECT_EQ(F().DatenText->text(), "5x5x12");
    EXPECT_FALSE(F().Game_Over->isVisibleTo(&F()));
}

TEST_F(FormTest, NewGameRunsTheFirstPieceInLayerOne) {
    F().NewGame();
    EXPECT_TRUE(F().GameStarted);
    EXPECT_TRUE(F().Timer1.Enabled());
    EXPECT_EQ(F().Timer1.Tag, 0);
    EXPECT_EQ(F().Timer1.Interval(), 549); // level 5
    EXPECT_EQ(F().TickStart, Clock.Now);
    EXPECT_EQ(F().Stein.Z, 1);
    EXPECT_EQ(F().Stein.X, 1);
    EXPECT_EQ(F().Stein.Y, 1);
}

// Each tick first lowers Timer1.Tag by one. A blocked piece whose tag is then negative has the
// sign turned round and stays; with a tag of zero or more it lands, and that tag is its fall
// count. Here the tag goes from 0 to -1, is turned to 1, and is 0 at the landing.
TEST_F(FormTest, PieceOverABlockedCellLandsOnTheSecondTickWithFallCountZero) {
    F().NewGame();
    Pit().Occupy(1, 1, 2);
    PlaceShape(0);
    ASSERT_TRUE(F().Timer1.Enabled());

    F().Timer1Timer(); // blocked with tag -1: the grace tick
    EXPECT_EQ(F().Timer1.Tag, 1);
    EXPECT_EQ(F().Steine->Tag, 0);
    EXPECT_TRUE(F().Timer1.Enabled());

    F().Timer1Timer(); // tag 0: lands
    EXPECT_EQ(F().Steine->Tag, 1);
    EXPECT_TRUE(Pit().Cells(1, 1, 1));
    EXPECT_EQ(F().Punkte->Tag, SingleCubePoints(0));
}

// Eleven free falls take the tag from 0 to -11. The blocked tick makes it -12 and turns it to 12,
// and the landing tick lowers it to 11, the fall count that is scored: 6 * (18 - 11) = 42.
TEST_F(FormTest, PieceFallingFreelyGetsOneGraceTickThenLandsWithItsFallCount) {
    F().NewGame();
    Pit().Clear();
    PlaceShape(0);
    for (int k = 1; k <= 11; ++k) F().Timer1Timer(); // layers 2..12
    EXPECT_EQ(F().Stein.Z, 12);
    EXPECT_EQ(F().Timer1.Tag, -11);
    F().Timer1Timer();
    EXPECT_EQ(F().Timer1.Tag, 12); // k + 1 after k free falls
    EXPECT_EQ(F().Steine->Tag, 0);
    F().Timer1Timer();
    EXPECT_EQ(F().Steine->Tag, 1);
    EXPECT_EQ(F().Punkte->Tag, SingleCubePoints(11));
}

// A positive tag marks the grace as used. It goes on counting down, 11, 10, 9, while the piece
// falls again, so the next blocked tick finds no negative tag and lands. The move has to come
// right after the grace tick, since a second blocked tick in layer 11 would land the piece there.
TEST_F(FormTest, PieceMovedOverAGapDuringGraceFallsOnAndLandsWithoutFurtherGrace) {
    FloorWithOneGap(2, 1);
    PlaceShape(0);
    for (int k = 1; k <= 10; ++k) F().Timer1Timer(); // down to layer 11
    F().Timer1Timer();                               // blocked: grace, tag 11
    ASSERT_EQ(F().Timer1.Tag, 11);
    ASSERT_TRUE(F().Stein.TryMove(1, 0, 0)); // over the gap
    F().Timer1Timer();                       // sinks into the gap, tag 10
    EXPECT_EQ(F().Stein.Z, 12);
    EXPECT_EQ(F().Steine->Tag, 0);
    F().Timer1Timer(); // blocked with tag 9: lands at once, filling the floor layer
    EXPECT_EQ(F().Steine->Tag, 1);
    EXPECT_EQ(F().Reihen->Tag, 1);
}

TEST_F(FormTest, DroppedPieceLandsOnTheNextTickWithFallCountZeroEvenAtLevelNine) {
    F().Settings.StartLevel = 9;
    F().NewGame();
    Pit().Clear();
    PlaceShape(0);
    EXPECT_EQ(F().Timer1.Interval(), 55);
    // What the drop key leaves behind: the piece at the bottom, tag 1, 385 ms.
    while (F().Stein.TryMove(0, 0, 1)) {
    }
    // Tag 1 puts the piece behind its grace tick: the next tick lowers it to 0 and lands the piece
    // for 6 * 22 = 132 points. With tag 0 the piece would wait one tick more.
    F().Timer1.Tag = 1;
    F().Timer1.SetEnabled(false);
    F().Timer1.SetInterval(385);
    F().Timer1.SetEnabled(true);
    F().Timer1Timer();
    EXPECT_EQ(F().Steine->Tag, 1);
    EXPECT_EQ(F().Punkte->Tag, 6 * (9 + 12 + 1 - 0));
    // The next piece runs at the level's own interval again.
    EXPECT_EQ(F().Timer1.Interval(), 55);
}

struct ChoiceCase {
    const char* name;
    int breite, hoehe, blockSet;
};

class PieceChoice : public FormTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The comparison works both ways: a piece too large for the pit is an extra number in drawn, and a
// fitting piece that is never chosen is a missing one. The 5000 draws give the fitting pieces
// ample chance to turn up.
TEST_P(PieceChoice, DrawsExactlyThePiecesOfTheSetThatFitTheCrossSection) {
    const ChoiceCase& c = GetParam();
    F().Settings.Breite = c.breite;
    F().Settings.Hoehe = c.hoehe;
    F().Settings.BlockSet = c.blockSet;
    std::set<int> drawn;
    for (int i = 0; i < 5000; ++i) drawn.insert(F().ChoosePiece());
    std::set<int> fitting;
    // A set is the first PiecesPerSet numbers of one shared piece table. The smaller side of the
    // pit decides, so 3 x 7 and 7 x 3 both admit sizes up to 3.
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
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FormTest, GameEndsAtOnceWhenTheFirstPieceCannotEnter) {
    QTemporaryDir cwd;
    const QString old = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    QFile cue("Verloren.mid");
    ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
    cue.close();

    StartHopelessGame();
    // The working directory is put back before cwd goes out of scope, because QTemporaryDir
    // deletes its directory then.
    QDir::setCurrent(old);

    EXPECT_TRUE(F().Game_Over->isVisibleTo(&F()));
    EXPECT_FALSE(F().Timer1.Enabled());
    EXPECT_EQ(Sound.Played, QStringList{"Verloren.mid"});
    EXPECT_EQ(F().Punkte->Tag, 0);
}

TEST_F(FormTest, PauseIsRefusedBeforeTheFirstGame) {
    F().TogglePause();
    EXPECT_FALSE(F().Pause1->isChecked());
    EXPECT_FALSE(F().Timer1.Enabled());
    EXPECT_FALSE(F().PauseForm->isVisible());
}

TEST_F(FormTest, PauseIsRefusedAfterGameOver) {
    StartHopelessGame();
    ASSERT_TRUE(F().Game_Over->isVisibleTo(&F()));
    F().TogglePause();
    EXPECT_FALSE(F().Pause1->isChecked());
    EXPECT_FALSE(F().Timer1.Enabled());
}

TEST_F(FormTest, PauseStopsThePieceAndResumingRenewsTheInterval) {
    F().NewGame();
    F().TogglePause();
    EXPECT_TRUE(F().Pause1->isChecked());
    EXPECT_FALSE(F().Timer1.Enabled());
    EXPECT_TRUE(F().PauseForm->isVisible());

    // Without this advance TickStart would equal Clock.Now even if resuming left it alone. Time
    // spent paused must not count towards the next fall.
    Clock.Advance(10000);
    F().TogglePause();
    EXPECT_FALSE(F().Pause1->isChecked());
    EXPECT_TRUE(F().Timer1.Enabled());
    EXPECT_EQ(F().TickStart, Clock.Now);
    EXPECT_FALSE(F().PauseForm->isVisible());
}

TEST_F(FormTest, ActivationResumesOnlyAfterThePauseWindowHasClosed) {
    F().NewGame();
    F().TogglePause();
    F().FormActivate(); // pause window still shown
    EXPECT_TRUE(F().Pause1->isChecked());
    EXPECT_FALSE(F().Timer1.Enabled());

    F().PauseForm->close();
    F().FormActivate();
    EXPECT_FALSE(F().Pause1->isChecked());
    EXPECT_TRUE(F().Timer1.Enabled());
}

TEST_F(FormTest, ModalWindowHoldsARunningGameAndRenewsTickStart) {
    F().NewGame();
    Clock.Advance(3000);
    // Starts as true so that the test also fails if RunModal never calls the function it is given.
    bool wasRunningInside = true;
    F().RunModal([&] {
        wasRunningInside = F().Timer1.Enabled();
        return false;
    });
    EXPECT_FALSE(wasRunningInside);
    EXPECT_TRUE(F().Timer1.Enabled());
    EXPECT_EQ(F().TickStart, Clock.Now);
}

TEST_F(FormTest, ModalWindowLeavesAStoppedGameStopped) {
    F().NewGame();
    F().TogglePause();
    // The game already stood still before the modal window, so its end must not start the timer.
    F().RunModal([] { return false; });
    EXPECT_FALSE(F().Timer1.Enabled());
}

TEST_F(FormTest, LevelRiseChangesTheIntervalOnlyForTheNextPiece) {
    F().Settings.StartLevel = 0;
    F().NewGame();
    Pit().Clear();
    // One cube short of level 1 in a 5x5 pit (150 cubes).
    FormTest::Form->SetCounter(F().Steine, 149);
    PlaceShape(0);
    EXPECT_EQ(F().Timer1.Interval(), 5275);
    // The landing cube raises the count from 149 to 150 and with it the level to 1; the interval
    // changes when the next piece is placed.
    ASSERT_GT(TicksUntilLanding(), 0);
    EXPECT_EQ(F().Level_->Tag, 1);
    EXPECT_EQ(F().Timer1.Interval(), 3352); // the piece placed after the landing
}

} // namespace
