// SPDX-License-Identifier: GPL-3.0-or-later
// The pit grid's single writer of cells keeps LayerCount true and the outside empty.
#include "PitFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PitGrid, OccupyingACellCountsItInItsLayerOnce) {
    TPitGrid pit;
    MakePit(pit, 3, 4, 6);
    pit.Occupy(3, 4, 6);
    // The second call must find the cell taken and leave the count alone, or layer 6 would read 2
    // for one cube.
    pit.Occupy(3, 4, 6);
    EXPECT_TRUE(pit.Cells(3, 4, 6));
    EXPECT_EQ(pit.LayerCount[6], 1);
    EXPECT_TRUE(pit.InvariantHolds());
}

TEST(PitGrid, OccupyingOutsideThePitOrInTheSpareLayerWritesNothing) {
    TPitGrid pit;
    MakePit(pit, 3, 4, 6);
    // The first six each go one step past the 3 x 4 x 6 pit: x = 0 and 4, y = 0 and 5, z = 0 and
    // 7.
    const std::vector<CellXYZ> outside = {{0, 1, 1}, {4, 1, 1}, {1, 0, 1},  {1, 5, 1},
                                          {1, 1, 0}, {1, 1, 7}, {8, 8, 19}, {-3, 1, 1}};
    for (const CellXYZ& c : outside) pit.Occupy(c[0], c[1], c[2]);
    EXPECT_TRUE(OccupiedCells(pit).empty());
    for (uint8_t count : pit.LayerCount) EXPECT_EQ(count, 0);
}

TEST(PitGrid, EmptyingALayerClearsItsCellsAndCount) {
    TPitGrid pit;
    MakePit(pit, 3, 3, 6, {{1, 1, 2}, {3, 3, 2}, {2, 2, 3}});
    pit.EmptyLayer(2);
    // Emptying a layer does not let others sink: the cube in layer 3 stays where it is.
    EXPECT_EQ(OccupiedCells(pit), (std::vector<CellXYZ>{{2, 2, 3}}));
    EXPECT_EQ(pit.LayerCount[2], 0);
    EXPECT_TRUE(pit.InvariantHolds());
}

TEST(PitGrid, TheInvariantCheckNoticesACountThatDisagrees) {
    TPitGrid pit;
    MakePit(pit, 3, 3, 6, {{1, 1, 2}});
    ASSERT_TRUE(pit.InvariantHolds());
    // Layer 2 holds one cube, so a count of 2 contradicts the cells.
    pit.LayerCount[2] = 2;
    EXPECT_FALSE(pit.InvariantHolds());
}

} // namespace
