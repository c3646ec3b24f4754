// SPDX-License-Identifier: GPL-3.0-or-later
// Settling the piece, removing full layers, and the stack height the depth gauge shows.
#include "PitFixture.h"
#include "model/Stein.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A pit drawn layer by layer: layers[z - 1] lists the cells of layer z row by row, y = 1
// first, x = 1..Breite within a row; '#' is a settled cube.
std::vector<CellXYZ> CellsOfPicture(int32_t breite, const std::vector<std::string>& layers) {
    std::vector<CellXYZ> cells;
    // The index within a picture gives x by remainder and y by quotient, both moved to start at 1:
    // in a 3-wide layer, index 5 becomes x = 5 % 3 + 1 = 3 and y = 5 / 3 + 1 = 2. The last picture
    // is the floor.
    for (size_t z = 0; z < layers.size(); ++z)
        for (size_t i = 0; i < layers[z].size(); ++i)
            if (layers[z][i] == '#')
                cells.push_back({static_cast<int32_t>(i) % breite + 1,
                                 static_cast<int32_t>(i) / breite + 1,
                                 static_cast<int32_t>(z) + 1});
    return cells;
}

struct ClearCase {
    const char* name;
    int32_t breite, hoehe;
    std::vector<std::string> before; // one picture per layer, 1 to Tiefe
    int removed;
    std::vector<std::string> after;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const ClearCase& row, std::ostream* os) {
    *os << row.name;
}

// These stand above the table because objects in one source file are initialised in order of
// definition, and ClearCases copies them while it is built.
const std::string Full9 = "#########";
const std::string Empty9 = ".........";
const std::string Empty12 = "............";

// clang-format off
const ClearCase ClearCases[] = {
    {"AnEmptyPitRemovesNothing", 3, 3,
     {Empty9, Empty9, Empty9, Empty9, Empty9, Empty9}, 0,
     {Empty9, Empty9, Empty9, Empty9, Empty9, Empty9}},
    {"FullLayersSixAndFourGoAndTheLayersAboveSink", 3, 3,
     {Empty9, Empty9, "........#", Full9, "#...#....", Full9}, 2,
     {Empty9, Empty9, Empty9, Empty9, "........#", "#...#...."}},
    {"AFullLayerOneIsEmptiedWithoutMovingAnything", 3, 3,
     {Full9, Empty9, "#........", Empty9, Empty9, ".#......."}, 1,
     {Empty9, Empty9, "#........", Empty9, Empty9, ".#......."}},
    {"AdjacentFullLayersGoInOneCall", 3, 3,
     {Empty9, Empty9, Empty9, ".#.......", Full9, Full9}, 2,
     {Empty9, Empty9, Empty9, Empty9, Empty9, ".#......."}},
    {"AFullPitEmptiesCompletely", 3, 3,
     {Full9, Full9, Full9, Full9, Full9, Full9}, 6,
     {Empty9, Empty9, Empty9, Empty9, Empty9, Empty9}},
    {"ALayerWithOneHoleStays", 3, 3,
     {Empty9, Empty9, Empty9, Empty9, Empty9, "####.####"}, 0,
     {Empty9, Empty9, Empty9, Empty9, Empty9, "####.####"}},
    {"FullMeansBreiteTimesHoeheCells", 4, 3,
     {Empty12, Empty12, Empty12, Empty12, "#########...", "############"}, 1,
     {Empty12, Empty12, Empty12, Empty12, Empty12, "#########..."}},
};
// clang-format on

class ClearFullLayers : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearFullLayers, RemovesEveryFullLayerAndLetsTheLayersAboveSink) {
    const ClearCase& c = GetParam();
    // The number of pictures sets the depth, so before and after must list the same number of
    // layers.
    const int32_t tiefe = static_cast<int32_t>(c.before.size());
    TPitGrid pit;
    MakePit(pit, c.breite, c.hoehe, tiefe, CellsOfPicture(c.breite, c.before));
    ASSERT_TRUE(pit.InvariantHolds());
    TStein piece;
    // ClearFullLayers is called through a piece, so one is tied to the pit; waiting at Z = 0 and
    // never settled, it adds no cube to the cells compared.
    piece.Init(&pit, 0, 1, 1, 0);

    // A layer sinks by the number of full layers below it: with 4 and 6 full, layer 5 drops by one
    // to 6 and layer 3 by two to 5.
    EXPECT_EQ(piece.ClearFullLayers(), c.removed);

    TPitGrid expected;
    MakePit(expected, c.breite, c.hoehe, tiefe, CellsOfPicture(c.breite, c.after));
    EXPECT_EQ(OccupiedCells(pit), OccupiedCells(expected));
    // The counts are compared as well as the cells, so moving cubes without moving their counts
    // would fail.
    EXPECT_EQ(pit.LayerCount, expected.LayerCount);
    EXPECT_TRUE(pit.InvariantHolds());
}

// RowName supplies the test names, which GoogleTest requires to be unique within the suite and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ClearFullLayers, ::testing::ValuesIn(ClearCases), RowName);

// The height is Tiefe - z + 1 for the smallest settled z, since z grows towards the floor: cubes
// at z = 6 and z = 3 give 6 - 3 + 1 = 4, with the empty layers between them included. An empty pit
// gives 0.
struct HeightCase {
    const char* name;
    std::vector<CellXYZ> settled; // in a 3 x 3 x 6 pit
    int32_t height;
};

// GoogleTest finds this overload through the argument's type, so it must stay in the namespace of
// HeightCase.
void PrintTo(const HeightCase& row, std::ostream* os) {
    *os << row.name;
}

const HeightCase HeightCases[] = {
    {"AnEmptyPitHasNoStack", {}, 0},
    {"OneCubeOnTheFloorIsOneLayerHigh", {{2, 2, 6}}, 1},
    {"ACubeInLayerOneReachesTheFullDepth", {{3, 1, 1}}, 6},
    {"GapsCountUpToTheHighestCube", {{1, 1, 6}, {3, 3, 3}}, 4},
    {"OnlyTheHighestCubeMatters", {{1, 2, 4}, {2, 1, 4}, {3, 3, 5}}, 3},
};

class StackHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(StackHeight, CountsTheLayersFromTheFloorToTheHighestCube) {
    const HeightCase& c = GetParam();
    TPitGrid pit;
    MakePit(pit, 3, 3, 6, c.settled);
    EXPECT_EQ(pit.StackHeight(), c.height);
    EXPECT_EQ(pit.PitEmpty(), c.settled.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, StackHeight, ::testing::ValuesIn(HeightCases), RowName);

// Records what the model asks the screen to draw.
class RecordingView : public IPieceView {
public:
    // The colour is stored during the call because Settle has the pen back at white by the time it
    // returns.
    void Draw(const TStein& piece) override { pens.push_back(piece.PenColor); }
    void ShowTurn(const TStein&, const TTurnSteps&) override { ++turns; }
    std::vector<uint32_t> pens;
    int turns = 0;
};

TEST(Settle, WritesTheCubesIntoThePitAndCountsThemPerLayer) {
    TPitGrid pit;
    // Two cubes already lie in layer 5, so the three that land there must add to its count and not
    // replace it.
    MakePit(pit, 4, 4, 6, {{1, 1, 5}, {4, 4, 5}});
    TStein piece;
    piece.Init(&pit, 8, 2, 2, 4); // cubes at (2,2,4), (2,2,5), (3,2,5), (3,3,5)

    piece.Settle();

    for (const CellXYZ& c : std::vector<CellXYZ>{{2, 2, 4}, {2, 2, 5}, {3, 2, 5}, {3, 3, 5}})
        EXPECT_TRUE(pit.Cells(c[0], c[1], c[2])) << c[0] << "," << c[1] << "," << c[2];
    EXPECT_EQ(pit.LayerCount[4], 1);
    EXPECT_EQ(pit.LayerCount[5], 2 + 3);
    EXPECT_EQ(pit.LayerCount[3], 0);
    EXPECT_EQ(pit.LayerCount[6], 0);
    EXPECT_TRUE(pit.InvariantHolds());
}

TEST(Settle, DrawsTheLandedPieceOnceInRedAndReturnsToWhite) {
    TPitGrid pit;
    MakePit(pit, 3, 3, 6);
    TStein piece;
    RecordingView view;
    piece.View = &view;
    piece.Init(&pit, 3, 1, 1, 6);

    piece.Settle();

    // This has to end the test on failure, because the next check indexes the first entry.
    ASSERT_EQ(view.pens.size(), 1u);
    EXPECT_EQ(view.pens[0], 0x001660F8u);
    EXPECT_EQ(piece.PenColor, 0x00FFFFFFu);
    EXPECT_EQ(view.turns, 0);
}

TEST(Settle, WithoutAViewStillSettles) {
    TPitGrid pit;
    MakePit(pit, 3, 3, 6);
    TStein piece;
    piece.Init(&pit, 0, 3, 3, 6);
    piece.Settle();
    EXPECT_TRUE(pit.Cells(3, 3, 6));
    EXPECT_EQ(piece.PenColor, PenWhite);
}

TEST(Settle, ALandingThatFillsALayerLeavesItForClearFullLayers) {
    // Shape 4, the 2 x 2 square, completes the floor of a 2-wide gap in a 3 x 3 pit.
    TPitGrid pit;
    // Five of the nine floor cells are taken and the square adds the other four; the sixth cube,
    // at (1,1,5), is there to sink to (1,1,6).
    MakePit(pit, 3, 3, 6, {{3, 1, 6}, {3, 2, 6}, {3, 3, 6}, {1, 3, 6}, {2, 3, 6}, {1, 1, 5}});
    TStein piece;
    piece.Init(&pit, 4, 1, 1, 6);
    piece.Settle();
    // Settling only fills and counts; the full layer stays until ClearFullLayers is called.
    EXPECT_EQ(pit.LayerCount[6], 9);
    EXPECT_EQ(piece.ClearFullLayers(), 1);
    EXPECT_TRUE(pit.Cells(1, 1, 6)) << "the layer above sank";
    EXPECT_EQ(pit.LayerCount[6], 1);
    EXPECT_EQ(pit.StackHeight(), 1);
    EXPECT_TRUE(pit.InvariantHolds());
}

} // namespace
