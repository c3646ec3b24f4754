// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring: the points of a landing (piece, layers, empty-pit bonus, the divisor of an assisted
// game), the status labels, and the rise of the level with the cubes placed.
#include "CycleFixture.h"
#include "support/RowName.h"

#include <climits>

namespace {

// The first shape of the catalogue with this many cubes.
int ShapeWithCubes(int cubes) {
    // CubeHigh is the index of the last cube, hence the + 1 when counting. The result -1 says that
    // no shape has that many cubes; FourCubesOnTheFloor stops the test on it before the number is
    // used.
    for (int n = 0; n < TDaten::ShapeCount; ++n) {
        TPieceShape shape;
        TDaten::Hole_Daten(static_cast<uint8_t>(n), shape);
        if (shape.CubeHigh + 1 == cubes) return n;
    }
    return -1;
}

class ScoringTest : public CycleTest {
protected:
    // The 4-cube piece resting on the floor of an otherwise empty pit, not yet settled.
    void FourCubesOnTheFloor() {
        const int n = ShapeWithCubes(4);
        ASSERT_GE(n, 0);
        // Clearing removes whatever the new game put into the pit, so the landing depends on the
        // piece alone.
        Pit().Clear();
        Piece().Init(&Pit(), n, 2, 2, 0);
        // The first step is asserted by itself. Otherwise a piece that cannot move at all would
        // end the loop below at once and pass for one resting on the floor.
        ASSERT_TRUE(Piece().TryMove(0, 0, 1));
        while (Piece().TryMove(0, 0, 1)) {
        }
    }

    // Turns each cube of the current piece into its pit cell and compares. The answer follows the
    // piece's present position, so helpers that use it must run after the piece has come to rest.
    bool PieceCell(int x, int y, int z) const {
        for (int i = 0; i <= Cycle.Stein().HighCube(); ++i) {
            int32_t cx, cy, cz;
            Cycle.Stein().CubeCell(Cycle.Stein().Shape.Cubes[i], cx, cy, cz);
            if (cx == x && cy == y && cz == z) return true;
        }
        return false;
    }

    // Fills layer z except under the piece, so that the piece completes it.
    void FillAroundThePiece(int z) {
        // The bounds are those of the default 5 x 5 pit. The piece's own cells stay free because
        // they are filled only when it settles, and that is what completes the layer.
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y)
                if (!PieceCell(x, y, z)) Pit().Occupy(x, y, z);
    }

    // A cube away from the piece that stays when the floor layer is cleared.
    void OneCubeThatStays() {
        // Looks for a column without a piece cube in layers 11 and 12 and puts one cube into layer
        // 11. With the four cubes of the piece that layer holds at most 5 of its 25 cells, so it
        // is not cleared, and the pit is not empty after the landing.
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y)
                if (!PieceCell(x, y, 11) && !PieceCell(x, y, 12)) {
                    Pit().Occupy(x, y, 11);
                    return;
                }
    }

    // The default game's example: a 4-cube piece lands with fall count 8 and completes the
    // floor layer, leaving cubes in the pit.
    void LandTheExamplePiece() {
        FourCubesOnTheFloor();
        // A failed ASSERT returns only from the helper it stands in, so the caller has to ask for
        // it and stop as well.
        ASSERT_FALSE(HasFatalFailure());
        FillAroundThePiece(12);
        OneCubeThatStays();
        // The fall count is set right before the landing, since the piece points subtract it.
        FallTimer.Tag = 8;
        C().PieceLanded();
    }
};

// 4 x 6 x (5 + 12 + 1 - 8) and 1 x 6 x 3 x 3 x 7 x 3.
constexpr int32_t ExamplePiecePoints = 240;
// In the piece points above, 5 is the level and 8 the fall count. The piece points and the points
// of one layer are kept apart because several layers multiply only the latter.
constexpr int32_t ExampleLayerPoints = 1134;

// 240 + 1134 = 1374 without a bonus, as one cube stays behind. Steine rises by 4 because it counts
// cubes, not pieces, while Reihen counts cleared layers.
TEST_F(ScoringTest, DefaultGameLandingThatCompletesOneLayerEarns1374) {
    C().NewGame();
    LandTheExamplePiece();
    EXPECT_EQ(C().Punkte(), 1374);
    EXPECT_EQ(Host.Shown[TCounter::Punkte], 1374);
    EXPECT_EQ(C().Reihen(), 1);
    EXPECT_EQ(C().Steine(), 4);
    EXPECT_FALSE(Pit().PitEmpty());
}

// The setting is made before NewGame, so the whole game counts as assisted: 1374 / 3 = 458.
TEST_F(ScoringTest, TheSameLandingInAGameBegunWithThePreviewEarns458) {
    C().Settings.Vorschau = true;
    C().NewGame();
    LandTheExamplePiece();
    EXPECT_EQ(C().Punkte(), 458);
}

// The divisor is settled when the game begins. A change of the setting after NewGame leaves the
// full 1374 points.
TEST_F(ScoringTest, SwitchingThePreviewOnDuringAGameKeepsTheDivisor) {
    C().NewGame();
    C().Settings.Vorschau = true; // as the switch does
    LandTheExamplePiece();
    EXPECT_EQ(C().Punkte(), 1374);
}

// The error display alone also makes a game an assisted one, and turning it off later does not
// bring back the undivided points.
TEST_F(ScoringTest, SwitchingTheErrorDisplayOffDuringAnAssistedGameKeepsTheDivisor) {
    C().Settings.FehlerAnzeige = true;
    C().NewGame();
    C().Settings.FehlerAnzeige = false; // as the switch does
    LandTheExamplePiece();
    EXPECT_EQ(C().Punkte(), 458);
}

// factor is the multiple of the one-layer points that clearing this many layers at once earns.
struct LayerCase {
    const char* name;
    int layers;
    int factor;

    friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
};

class LayerFactors : public ScoringTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerFactors, MultiplyTheOneLayerPoints) {
    const LayerCase& c = GetParam();
    C().NewGame();
    FourCubesOnTheFloor();
    ASSERT_FALSE(HasFatalFailure());
    OneCubeThatStays(); // the pit is not empty: no bonus
    FallTimer.Tag = 8;
    // AddScore is called directly, so the number of layers can be chosen without filling any. Two
    // layers give 240 + 3 x 1134 = 3642; five, six and nine all give 240 + 24 x 1134 = 27456.
    C().AddScore(c.layers);
    EXPECT_EQ(C().Punkte(), ExamplePiecePoints + c.factor * ExampleLayerPoints);
}

// More than five layers at once earn what five earn.
INSTANTIATE_TEST_SUITE_P(Layers, LayerFactors,
                         ::testing::Values(LayerCase{"None", 0, 0}, LayerCase{"One", 1, 1},
                                           LayerCase{"Two", 2, 3}, LayerCase{"Three", 3, 6},
                                           LayerCase{"Four", 4, 12}, LayerCase{"Five", 5, 24},
                                           LayerCase{"Six", 6, 24}, LayerCase{"Nine", 9, 24}),
                         RowName);

TEST_F(ScoringTest, SixLayersAlreadyFullClearedByOneLandingEarnWhatFiveEarn) {
    C().NewGame();
    Pit().Clear();
    for (int z = 7; z <= 12; ++z)
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) Pit().Occupy(x, y, z);
    // The piece comes to rest on top of the six full layers and completes none itself. Its cubes
    // remain after the clearing, so no bonus for an empty pit is added to 432 + 27216 = 27648
    // points.
    Piece().Init(&Pit(), ShapeWithCubes(4), 2, 2, 0);
    ASSERT_TRUE(Piece().TryMove(0, 0, 1));
    while (Piece().TryMove(0, 0, 1)) {
    }
    FallTimer.Tag = 0;
    C().PieceLanded();
    EXPECT_EQ(C().Reihen(), 6);
    EXPECT_EQ(C().Punkte(), 4 * 6 * (5 + 12 + 1) + 24 * ExampleLayerPoints);
}

struct BonusCase {
    const char* name;
    bool assisted;
    int32_t points;

    friend void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }
};

class EmptyPitBonus : public ScoringTest, public ::testing::WithParamInterface<BonusCase> {};

// The assisted row tells the two orders apart: (240 + 1134 + 10000) / 3 is 3791 in whole numbers,
// while a bonus added after the division would give 458 + 10000 = 10458.
TEST_P(EmptyPitBonus, IsAddedBeforeTheDivision) {
    const BonusCase& c = GetParam();
    C().Settings.Vorschau = c.assisted;
    C().NewGame();
    FourCubesOnTheFloor(); // nothing settled: the pit is empty after the landing
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Pit().PitEmpty());
    FallTimer.Tag = 8;
    // Calling AddScore instead of PieceLanded leaves the piece unsettled, so the pit is still
    // empty when the points are worked out.
    C().AddScore(1);
    EXPECT_EQ(C().Punkte(), c.points);
}

INSTANTIATE_TEST_SUITE_P(Games, EmptyPitBonus,
                         ::testing::Values(BonusCase{"Plain", false, 240 + 1134 + 10000},
                                           BonusCase{"Assisted", true, (240 + 1134 + 10000) / 3}),
                         RowName);

TEST_F(ScoringTest, PointsAddUpOverLandings) {
    C().NewGame();
    // This has to follow NewGame, which sets the points back to 0.
    C().SetCounter(TCounter::Punkte, 1000);
    LandTheExamplePiece();
    EXPECT_EQ(C().Punkte(), 2374);
}

TEST_F(ScoringTest, NewGameShowsTheCountersFromScratch) {
    C().NewGame();
    LandTheExamplePiece();
    // A start level other than the default shows that the displayed level is taken from the
    // settings and not left over from the first game.
    C().Settings.StartLevel = 2;
    C().NewGame();
    EXPECT_EQ(Host.Shown[TCounter::Punkte], 0);
    EXPECT_EQ(Host.Shown[TCounter::Steine], 0);
    EXPECT_EQ(Host.Shown[TCounter::Reihen], 0);
    EXPECT_EQ(Host.Shown[TCounter::Level], 2);
    EXPECT_EQ(Host.Shown[TCounter::Rekord], 0); // the empty table
}

// ---- the level ----

using LevelTest = CycleTest;

// The level rises once the cubes reach (level + 1) x 150, so level 8 needs 1350. Only the current
// level counts, not the one the game began at: a game started at 5 still needs 900 cubes in total.
struct LevelCase {
    const char* name;
    int32_t level;
    int32_t cubes;
    int32_t after;

    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class LevelThresholds : public LevelTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelThresholds, InAFiveByFivePit) {
    const LevelCase& c = GetParam();
    C().SetCounter(TCounter::Level, c.level);
    C().SetCounter(TCounter::Steine, c.cubes);
    // One call raises the level by one at most. From level 0 with 1350 cubes, enough for level 9,
    // it goes to 1.
    C().CheckLevelUp();
    EXPECT_EQ(C().Level(), c.after);
    EXPECT_EQ(Host.Shown[TCounter::Level], c.after);
    // The cue belongs to an actual rise; when the level stays, no cue at all may have been played.
    EXPECT_EQ(Host.Cues, c.after > c.level ? std::vector<std::string>{"Level.mid"}
                                           : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelThresholds,
                         ::testing::Values(LevelCase{"ZeroJustBelow", 0, 149, 0},
                                           LevelCase{"ZeroReached", 0, 150, 1},
                                           LevelCase{"OneJustBelow", 1, 299, 1},
                                           LevelCase{"OneReached", 1, 300, 2},
                                           LevelCase{"EightJustBelow", 8, 1349, 8},
                                           LevelCase{"EightReached", 8, 1350, 9},
                                           LevelCase{"FiveFromAStartAtFiveJustBelow", 5, 899, 5},
                                           LevelCase{"FiveFromAStartAtFiveReached", 5, 900, 6},
                                           LevelCase{"NineNeverRises", 9, 1000000, 9},
                                           LevelCase{"AtMostOneLevelPerLanding", 0, 1350, 1}),
                         RowName);

TEST_F(LevelTest, AGameFromLevelZeroReachesEachLevelEvery150CubesUpToNine) {
    C().SetCounter(TCounter::Level, 0);
    std::vector<int32_t> reachedAt;
    // Going on to 2000 cubes would reveal a tenth rise, which the same spacing would put at 1500.
    for (int32_t cubes = 1; cubes <= 2000; ++cubes) {
        const int32_t before = C().Level();
        C().SetCounter(TCounter::Steine, cubes);
        C().CheckLevelUp();
        if (C().Level() != before) reachedAt.push_back(cubes);
    }
    EXPECT_EQ(reachedAt, (std::vector<int32_t>{150, 300, 450, 600, 750, 900, 1050, 1200, 1350}));
    EXPECT_EQ(Host.Cues.size(), 9u);
}

TEST_F(LevelTest, TheLandingScoresAtTheLevelBeforeItsOwnLevelCheck) {
    C().Settings.StartLevel = 0;
    C().NewGame();
    // With 149 cubes on the counter, a landing of a single cube reaches the 150 that level 1
    // needs.
    C().SetCounter(TCounter::Steine, 149);
    Pit().Clear();
    PlaceShape(0);
    while (Piece().TryMove(0, 0, 1)) {
    }
    FallTimer.Tag = 0;
    C().PieceLanded();
    EXPECT_EQ(C().Level(), 1);
    // 6 x 13 = 78 points. Had the level risen before the scoring, it would be 6 x 14 = 84.
    EXPECT_EQ(C().Punkte(), 6 * (0 + 12 + 1)); // level 0 in the piece points
}

} // namespace
