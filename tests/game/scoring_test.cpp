// Scoring: the points of a landing (piece, layers, empty-pit bonus, the divisor of an assisted
// game), the status labels, and the rise of the level with the cubes placed.
#include "FormFixture.h"

#include <QFile>

#include <climits>

namespace {

// The first shape of the catalogue with this many cubes.
int ShapeWithCubes(int cubes) {
    // CubeHigh is the index of the last cube, so a shape of four cubes has CubeHigh 3. The search
    // returns -1 when no shape has that many cubes.
    for (int n = 0; n < TDaten::ShapeCount; ++n) {
        TPieceShape shape;
        TDaten::Hole_Daten(static_cast<uint8_t>(n), shape);
        if (shape.CubeHigh + 1 == cubes) return n;
    }
    return -1;
}

// Builds landings by hand on top of the form fixture. The helpers depend on one another: the fill
// helpers ask PieceCell where the piece is, so the piece must already be at rest when they run.
class ScoringTest : public FormTest {
protected:
    // The 4-cube piece resting on the floor of an otherwise empty pit, not yet settled.
    void FourCubesOnTheFloor() {
        const int n = ShapeWithCubes(4);
        // A failed ASSERT leaves only this helper, not the test that called it, which is why
        // callers follow up with HasFatalFailure().
        ASSERT_GE(n, 0);
        Pit().Clear();
        F().Stein.Init(&Pit(), n, 2, 2, 0);
        // The first step down is asserted on its own. Otherwise a piece that could not move at all
        // would pass for one that had reached the floor, since the loop below simply stops at the
        // first refused move.
        ASSERT_TRUE(F().Stein.TryMove(0, 0, 1));
        while (F().Stein.TryMove(0, 0, 1)) {
        }
    }

    bool PieceCell(int x, int y, int z) const {
        // HighCube() is the last valid index, not a count, hence the <=. Each cube of the turned
        // or moved piece is converted to pit coordinates by CubeCell before it is compared.
        for (int i = 0; i <= Form->Stein.HighCube(); ++i) {
            int32_t cx, cy, cz;
            Form->Stein.CubeCell(Form->Stein.Shape.Cubes[i], cx, cy, cz);
            if (cx == x && cy == y && cz == z) return true;
        }
        return false;
    }

    // Fills layer z except under the piece, so that the piece completes it.
    void FillAroundThePiece(int z) {
        // Pit coordinates start at 1, and the bounds are those of the default 5 x 5 pit. A test
        // with another pit size could not use this helper as it stands.
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y)
                if (!PieceCell(x, y, z)) Pit().Occupy(x, y, z);
    }

    // A cube away from the piece that stays when the floor layer is cleared.
    void OneCubeThatStays() {
        // Takes the first column that the piece leaves free in both layer 11 and the floor layer
        // 12. The cube goes into layer 11, above the layer that gets cleared, so the pit is not
        // empty afterwards and the empty-pit bonus stays out of the sum.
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
        // The order matters: the piece has to lie in its final place before the floor is filled
        // around it, or the gaps would be left in the wrong cells.
        FourCubesOnTheFloor();
        ASSERT_FALSE(HasFatalFailure());
        FillAroundThePiece(12);
        OneCubeThatStays();
        // The fall count is subtracted in the piece points: 5 + 12 + 1 - 8 = 10, times 4 x 6 gives
        // 240.
        F().Timer1.Tag = 8;
        F().PieceLanded();
    }
};

// 4 x 6 x (5 + 12 + 1 - 8) and 1 x 6 x 3 x 3 x 7 x 3.
constexpr int32_t ExamplePiecePoints = 240;
constexpr int32_t ExampleLayerPoints = 1134;

// 240 for the piece plus 1134 for the layer. Steine goes up by the piece's four cubes only; the
// cubes put in with Occupy are not counted.
TEST_F(ScoringTest, DefaultGameLandingThatCompletesOneLayerEarns1374) {
    F().NewGame();
    LandTheExamplePiece();
    EXPECT_EQ(F().Punkte->Tag, 1374);
    EXPECT_EQ(F().Punkte->text(), "1374");
    EXPECT_EQ(F().Reihen->Tag, 1);
    EXPECT_EQ(F().Steine->Tag, 4);
    EXPECT_FALSE(F().Stein.PitEmpty());
}

// The setting must be on before NewGame(), which fixes the divisor for the whole game: 1374 / 3 =
// 458.
TEST_F(ScoringTest, TheSameLandingInAGameBegunWithThePreviewEarns458) {
    F().Settings.Vorschau = true;
    F().NewGame();
    LandTheExamplePiece();
    EXPECT_EQ(F().Punkte->Tag, 458);
}

TEST_F(ScoringTest, SwitchingThePreviewOnDuringAGameKeepsTheDivisor) {
    F().NewGame();
    F().SetVorschau(true);
    ASSERT_TRUE(F().Settings.Vorschau);
    LandTheExamplePiece();
    EXPECT_EQ(F().Punkte->Tag, 1374);
}

// The reverse of the case above: the game began assisted, so it is still divided by 3 after the
// help is switched off.
TEST_F(ScoringTest, SwitchingTheErrorDisplayOffDuringAnAssistedGameKeepsTheDivisor) {
    F().Settings.FehlerAnzeige = true;
    F().NewGame();
    F().SetFehlerAnzeige(false);
    ASSERT_FALSE(F().Settings.FehlerAnzeige);
    LandTheExamplePiece();
    EXPECT_EQ(F().Punkte->Tag, 458);
}

// The factor is applied to the points of one layer and does not grow evenly: three layers give 240
// + 6 x 1134 = 7044.
struct LayerCase {
    const char* name;
    int layers;
    int factor;

    friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
};

class LayerFactors : public ScoringTest, public ::testing::WithParamInterface<LayerCase> {};

// AddScore is handed the number of layers directly, so even nine layers can be scored without
// filling any of them.
TEST_P(LayerFactors, MultiplyTheOneLayerPoints) {
    const LayerCase& c = GetParam();
    F().NewGame();
    FourCubesOnTheFloor();
    ASSERT_FALSE(HasFatalFailure());
    OneCubeThatStays(); // the pit is not empty: no bonus
    F().Timer1.Tag = 8;
    F().AddScore(c.layers);
    EXPECT_EQ(F().Punkte->Tag, ExamplePiecePoints + c.factor * ExampleLayerPoints);
}

// More than five layers at once earn what five earn.
INSTANTIATE_TEST_SUITE_P(Layers, LayerFactors,
                         ::testing::Values(LayerCase{"None", 0, 0}, LayerCase{"One", 1, 1},
                                           LayerCase{"Two", 2, 3}, LayerCase{"Three", 3, 6},
                                           LayerCase{"Four", 4, 12}, LayerCase{"Five", 5, 24},
                                           LayerCase{"Six", 6, 24}, LayerCase{"Nine", 9, 24}),
                         [](const auto& row) { return std::string(row.param.name); });

// The piece comes to rest on top of the full layer 7 and completes nothing itself. With a fall
// count of 0 it earns 4 x 6 x 18 = 432, and the six layers earn 24 x 1134 = 27216. Its own cubes
// remain in the pit, so no bonus is added.
TEST_F(ScoringTest, SixLayersAlreadyFullClearedByOneLandingEarnWhatFiveEarn) {
    F().NewGame();
    Pit().Clear();
    for (int z = 7; z <= 12; ++z)
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y) Pit().Occupy(x, y, z);
    F().Stein.Init(&Pit(), ShapeWithCubes(4), 2, 2, 0);
    ASSERT_TRUE(F().Stein.TryMove(0, 0, 1));
    while (F().Stein.TryMove(0, 0, 1)) {
    }
    F().Timer1.Tag = 0;
    F().PieceLanded();
    EXPECT_EQ(F().Reihen->Tag, 6);
    EXPECT_EQ(F().Punkte->Tag, 4 * 6 * (5 + 12 + 1) + 24 * ExampleLayerPoints);
}

struct BonusCase {
    const char* name;
    bool assisted;
    int32_t points;

    friend void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }
};

class EmptyPitBonus : public ScoringTest, public ::testing::WithParamInterface<BonusCase> {};

// PitEmpty() does not count the piece that is still unsettled, so AddScore(1) sees the state of a
// landing that cleared everything.
TEST_P(EmptyPitBonus, IsAddedBeforeTheDivision) {
    const BonusCase& c = GetParam();
    F().Settings.Vorschau = c.assisted;
    F().NewGame();
    FourCubesOnTheFloor(); // nothing settled: the pit is empty after the landing
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(F().Stein.PitEmpty());
    F().Timer1.Tag = 8;
    F().AddScore(1);
    EXPECT_EQ(F().Punkte->Tag, c.points);
}

// The assisted sum is 11374 / 3 = 3791 in whole numbers. Adding the bonus after the division would
// give 458 + 10000 = 10458 instead.
INSTANTIATE_TEST_SUITE_P(Games, EmptyPitBonus,
                         ::testing::Values(BonusCase{"Plain", false, 240 + 1134 + 10000},
                                           BonusCase{"Assisted", true, (240 + 1134 + 10000) / 3}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ScoringTest, PointsAddUpOverLandings) {
    F().NewGame();
    // Set after NewGame(), which puts the counter back to 0.
    F().SetCounter(F().Punkte, 1000);
    LandTheExamplePiece();
    EXPECT_EQ(F().Punkte->Tag, 2374);
}

TEST_F(ScoringTest, NewGameShowsTheCountersFromScratch) {
    F().NewGame();
    // A landing comes first so that the counters are not zero already; without it the second
    // NewGame() would have nothing to reset.
    LandTheExamplePiece();
    F().Settings.StartLevel = 2;
    F().NewGame();
    EXPECT_EQ(F().Punkte->text(), "0");
    EXPECT_EQ(F().Steine->text(), "0");
    EXPECT_EQ(F().Reihen->text(), "0");
    EXPECT_EQ(F().Level_->text(), "2");
    EXPECT_EQ(F().Rekord->text(), "0"); // the empty table
}

struct CounterCase {
    const char* name;
    int32_t n;
    const char* caption;

    friend void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }
};

class CounterCaptions : public FormTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterCaptions, ShowTheNumberInDecimalWithoutGrouping) {
    const CounterCase& c = GetParam();
    F().SetCounter(F().Steine, c.n);
    EXPECT_EQ(F().Steine->Tag, c.n);
    EXPECT_EQ(F().Steine->text(), QString::fromLatin1(c.caption));
}

// INT32_MIN has no positive counterpart in 32 bits, so a conversion that first negated the number
// would overflow on it.
INSTANTIATE_TEST_SUITE_P(Numbers, CounterCaptions,
                         ::testing::Values(CounterCase{"Zero", 0, "0"},
                                           CounterCase{"Thousands", 1234567, "1234567"},
                                           CounterCase{"Negative", -42, "-42"},
                                           CounterCase{"Smallest", INT32_MIN, "-2147483648"}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- the level ----

class LevelTest : public FormTest {
protected:
    // Puts an empty Level.mid into a temporary directory and makes that the current one, so the
    // cue can be found by its bare name. The old path is saved before the switch, because TearDown
    // needs it.
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(Cues.isValid());
        Old = QDir::currentPath();
        QDir::setCurrent(Cues.path());
        QFile cue("Level.mid");
        ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
    }
    // Runs before the fixture's members are destroyed, so the process has left the temporary
    // directory by the time Cues removes it.
    void TearDown() override { QDir::setCurrent(Old); }

    QTemporaryDir Cues;
    QString Old;
};

// A level is left when the total of cubes reaches (level + 1) x 150: level 8 needs 9 x 150 = 1350.
// The start level gives no head start, so a game begun at 5 rises only at 900.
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
    F().SetCounter(F().Level_, c.level);
    F().SetCounter(F().Steine, c.cubes);
    F().CheckLevelUp();
    EXPECT_EQ(F().Level_->Tag, c.after);
    EXPECT_EQ(F().Level_->text(), QString::number(c.after));
    // The cue is expected exactly once when the level rises and not at all otherwise.
    EXPECT_EQ(Sound.Played, c.after > c.level ? QStringList{"Level.mid"} : QStringList{});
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
                         [](const auto& row) { return std::string(row.param.name); });

// Checks after every single cube, as the level rises by at most one per check. The count runs on
// to 2000 to show that 1500 and later multiples of 150 change nothing at level 9.
TEST_F(LevelTest, AGameFromLevelZeroReachesEachLevelEvery150CubesUpToNine) {
    F().SetCounter(F().Level_, 0);
    std::vector<int32_t> reachedAt;
    for (int32_t cubes = 1; cubes <= 2000; ++cubes) {
        const int32_t before = F().Level_->Tag;
        F().SetCounter(F().Steine, cubes);
        F().CheckLevelUp();
        if (F().Level_->Tag != before) reachedAt.push_back(cubes);
    }
    EXPECT_EQ(reachedAt, (std::vector<int32_t>{150, 300, 450, 600, 750, 900, 1050, 1200, 1350}));
    EXPECT_EQ(Sound.Played.size(), 9);
}

// The single cube brings the total from 149 to 150 and so raises the level, yet its points are 6 x
// (0 + 12 + 1) = 78. Were the level checked first, they would be 6 x 14 = 84.
TEST_F(LevelTest, TheLandingScoresAtTheLevelBeforeItsOwnLevelCheck) {
    F().Settings.StartLevel = 0;
    F().NewGame();
    // Has to follow NewGame(), which would reset the count to 0.
    F().SetCounter(F().Steine, 149);
    Pit().Clear();
    PlaceShape(0);
    while (F().Stein.TryMove(0, 0, 1)) {
    }
    F().Timer1.Tag = 0;
    F().PieceLanded();
    EXPECT_EQ(F().Level_->Tag, 1);
    EXPECT_EQ(F().Punkte->Tag, 6 * (0 + 12 + 1)); // level 0 in the piece points
}

} // namespace
