// SPDX-License-Identifier: GPL-3.0-or-later
// The starting scenarios: which cells of the bottom layers a new game starts with.
#include "PitFixture.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

namespace {

using ColumnXY = std::array<int32_t, 2>;

// One game setup and the cells it must start with. The odd and even lists differ just in the Kaese
// rows, whose pattern alternates from layer to layer. Rows with firstLayer 0 leave both lists
// empty and expect an empty pit.
struct ScenarioCase {
    const char* name;
    int32_t breite, hoehe, tiefe, schwierigkeit, szenario;
    int32_t firstLayer;               // filled layers run from here to tiefe; 0 for none
    std::vector<ColumnXY> cellsOddZ;  // cells of each filled layer with z odd
    std::vector<ColumnXY> cellsEvenZ; // and with z even
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const ScenarioCase& row, std::ostream* os) {
    *os << row.name;
}

// The cells with x + y odd. Kaese uses the same list for its even layers.
const std::vector<ColumnXY> Gitter3x3 = {{1, 2}, {2, 1}, {2, 3}, {3, 2}};
// The cells with x + y even. Together with the grid in even layers this fills exactly the cells
// where x + y + z is odd.
const std::vector<ColumnXY> Kaese3x3Odd = {{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}};
const std::vector<ColumnXY> Tuerme5x4 = {{1, 1}, {1, 3}, {3, 1}, {3, 3}, {5, 1}, {5, 3}};
// A 2 x 2 column that starts at half of each side, rounded down: 7 / 2 = 3 gives x 3 and 4, 3 / 2
// = 1 gives y 1 and 2.
const std::vector<ColumnXY> Turm7x3 = {{3, 1}, {3, 2}, {4, 1}, {4, 2}};
const std::vector<ColumnXY> Turm4x6 = {{2, 3}, {2, 4}, {3, 3}, {3, 4}};
// The ring of eight cells around a free core, here (2, 2).
const std::vector<ColumnXY> Roehre3x3 = {{1, 1}, {1, 2}, {1, 3}, {2, 1},
                                         {2, 3}, {3, 1}, {3, 2}, {3, 3}};
// The core is at (4, 4). In a width of 6 that leaves two free columns at smaller x but one at
// larger x.
const std::vector<ColumnXY> Roehre6x7 = {{3, 3}, {3, 4}, {3, 5}, {4, 3},
                                         {4, 5}, {5, 3}, {5, 4}, {5, 5}};

// A known scenario with difficulty above 0 starts at layer tiefe - schwierigkeit + 1, but never
// above layer 1: depth 6 with difficulty 2 gives 5, and with difficulty 13 the result of -6
// becomes 1.
const ScenarioCase ScenarioCases[] = {
    {"GitterOn3x3FillsTheFourEdgeMiddles", 3, 3, 6, 2, 5, 5, Gitter3x3, Gitter3x3},
    {"KaeseOn3x3FillsFourInEvenAndFiveInOddLayers", 3, 3, 6, 3, 1, 4, Kaese3x3Odd, Gitter3x3},
    {"TuermeOn5x4FillsOddXWithOddY", 5, 4, 8, 2, 2, 7, Tuerme5x4, Tuerme5x4},
    {"TurmOn7x3IsTheColumnAtXThreeAndFour", 7, 3, 6, 1, 3, 6, Turm7x3, Turm7x3},
    {"TurmOn4x6IsCentred", 4, 6, 10, 4, 3, 7, Turm4x6, Turm4x6},
    {"RoehreOn3x3FillsAllButTheCore", 3, 3, 6, 3, 4, 4, Roehre3x3, Roehre3x3},
    {"RoehreOn6x7LiesTowardsLargerX", 6, 7, 12, 2, 4, 11, Roehre6x7, Roehre6x7},
    {"DifficultyThreeAtDepthSixFillsLayersFourToSix", 3, 3, 6, 3, 5, 4, Gitter3x3, Gitter3x3},
    {"DifficultyEqualToTheDepthReachesLayerOne", 3, 3, 6, 6, 5, 1, Gitter3x3, Gitter3x3},
    {"DifficultyAboveTheDepthFillsTheWholeDepthOnly", 3, 3, 6, 13, 5, 1, Gitter3x3, Gitter3x3},
    {"KaeseAboveTheDepthFillsTheWholeDepthOnly", 3, 3, 6, 15, 1, 1, Kaese3x3Odd, Gitter3x3},
    {"DifficultyZeroLeavesZufallEmpty", 5, 5, 12, 0, 0, 0, {}, {}},
    {"DifficultyZeroLeavesKaeseEmpty", 5, 5, 12, 0, 1, 0, {}, {}},
    {"DifficultyZeroLeavesTuermeEmpty", 5, 5, 12, 0, 2, 0, {}, {}},
    {"DifficultyZeroLeavesTurmEmpty", 5, 5, 12, 0, 3, 0, {}, {}},
    {"DifficultyZeroLeavesRoehreEmpty", 5, 5, 12, 0, 4, 0, {}, {}},
    {"DifficultyZeroLeavesGitterEmpty", 5, 5, 12, 0, 5, 0, {}, {}},
    {"AnUnknownScenarioSixFillsNothing", 5, 5, 12, 4, 6, 0, {}, {}},
    {"AnUnknownScenarioMinusOneFillsNothing", 5, 5, 12, 4, -1, 0, {}, {}},
};

class Scenarios : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(Scenarios, FillExactlyTheirPatternInTheBottomLayers) {
    const ScenarioCase& c = GetParam();
    TPitGrid pit;
    TRandom random(5);
    // The seed has no bearing on the expected cells, because the one row with the random scenario
    // 0 has difficulty 0.
    pit.InitGrid(c.breite, c.hoehe, c.tiefe, c.schwierigkeit, c.szenario, random);

    std::vector<CellXYZ> expected;
    if (c.firstLayer > 0)
        for (int32_t z = c.firstLayer; z <= c.tiefe; ++z)
            for (const ColumnXY& xy : z % 2 ? c.cellsOddZ : c.cellsEvenZ)
                expected.push_back({xy[0], xy[1], z});
    std::vector<CellXYZ> actual = OccupiedCells(pit);
    // The vectors are compared element by element, so expected needs the order in which
    // OccupiedCells lists its cells: by z, then y, then x. The tables above run through x first.
    std::sort(expected.begin(), expected.end(), [](const CellXYZ& a, const CellXYZ& b) {
        return std::tie(a[2], a[1], a[0]) < std::tie(b[2], b[1], b[0]);
    });
    EXPECT_EQ(actual, expected);
    // The range takes in layer 0 and the layers beyond this pit's depth, whose counts must stay 0.
    for (int32_t z = 0; z <= MaxTiefe; ++z) {
        size_t count = 0;
        if (c.firstLayer > 0 && z >= c.firstLayer && z <= c.tiefe)
            count = (z % 2 ? c.cellsOddZ : c.cellsEvenZ).size();
        EXPECT_EQ(pit.LayerCount[z], count) << "layer " << z;
    }
    EXPECT_TRUE(pit.InvariantHolds());
}

INSTANTIATE_TEST_SUITE_P(Table, Scenarios, ::testing::ValuesIn(ScenarioCases), RowName);

// 7 x 7 cells in 4 layers make 196 draws, so about 147 filled cells are expected, with a standard
// deviation of about 6. The fixed seed makes the result repeatable.
TEST(Zufall, FillsOnlyTheBottomLayersAboutThreeInFourCells) {
    TPitGrid pit;
    TRandom random(20240601);
    pit.InitGrid(7, 7, 12, 4, 0, random);
    int filled = 0;
    for (const CellXYZ& c : OccupiedCells(pit)) {
        // Layer 9 is the first of the bottom four: 12 - 4 + 1.
        EXPECT_GE(c[2], 9) << "above the bottom four layers";
        EXPECT_TRUE(pit.Inside(c[0], c[1], c[2]));
        ++filled;
    }
    // 196 cells drawn with chance 3/4 each; the bounds lie six deviations away.
    EXPECT_GT(filled, 110);
    EXPECT_LT(filled, 180);
    EXPECT_TRUE(pit.InvariantHolds());
}

TEST(Zufall, TheSameSeedGivesTheSamePit) {
    TPitGrid first, second, other;
    // Each pit gets a generator of its own, since InitGrid advances the one it is given; a shared
    // one would hand the second pit different numbers.
    TRandom a(77), b(77), c(78);
    first.InitGrid(5, 6, 10, 5, 0, a);
    second.InitGrid(5, 6, 10, 5, 0, b);
    other.InitGrid(5, 6, 10, 5, 0, c);
    EXPECT_EQ(OccupiedCells(first), OccupiedCells(second));
    EXPECT_EQ(first.LayerCount, second.LayerCount);
    EXPECT_NE(OccupiedCells(first), OccupiedCells(other)) << "the seed matters";
}

TEST(Zufall, DrawsOneNumberPerCellWithXOutermostAndZInnermost) {
    TPitGrid pit;
    TRandom random(4242);
    pit.InitGrid(3, 4, 6, 2, 0, random);

    // A second generator with the same seed repeats the draws by hand. Swapping the loops would
    // assign the same numbers to other cells. A draw of 0 leaves the cell free and 1, 2 or 3 fill
    // it, which is the chance of three in four.
    TRandom replay(4242);
    std::set<CellXYZ> expected;
    for (int32_t x = 1; x <= 3; ++x)
        for (int32_t y = 1; y <= 4; ++y)
            for (int32_t z = 5; z <= 6; ++z)
                if (replay.Random(4) != 0) expected.insert({x, y, z});
    const std::vector<CellXYZ> actual = OccupiedCells(pit);
    EXPECT_EQ(std::set<CellXYZ>(actual.begin(), actual.end()), expected);
    // The replay drew 3 x 4 x 2 = 24 numbers; equal states at the end show that InitGrid left its
    // generator at the same point.
    EXPECT_EQ(random.Seed, replay.Seed) << "no other numbers are drawn";
}

TEST(Zufall, ADifficultyAboveTheDepthStaysInsideThePit) {
    TPitGrid pit;
    TRandom random(9);
    pit.InitGrid(4, 4, 6, 13, 0, random);
    // Without a limit the filling would begin at 6 - 13 + 1 = -6 and pass through layer 0, which
    // is outside the pit.
    EXPECT_EQ(pit.LayerCount[0], 0);
    for (const CellXYZ& c : OccupiedCells(pit)) EXPECT_TRUE(pit.Inside(c[0], c[1], c[2]));
    EXPECT_TRUE(pit.InvariantHolds());
    // z grows towards the floor, so the highest cube has the smallest z. The start value 99 lies
    // beyond the depth, so an empty pit fails the check for 1.
    int32_t highest = 99;
    for (const CellXYZ& c : OccupiedCells(pit)) highest = std::min(highest, c[2]);
    EXPECT_EQ(highest, 1) << "the whole depth is filled";
}

TEST(Scenarios, ANewGameClearsWhatThePreviousOneLeft) {
    TPitGrid pit;
    TRandom random(3);
    pit.InitGrid(7, 7, 18, 15, 0, random);
    // Difficulty 0 adds no cubes, so whatever is found afterwards comes from the first game. That
    // one was larger and filled from layer 4 down to 18, beyond the depth of the second.
    pit.InitGrid(3, 3, 6, 0, 5, random);
    EXPECT_TRUE(OccupiedCells(pit).empty());
    for (uint8_t count : pit.LayerCount) EXPECT_EQ(count, 0);
}

} // namespace
