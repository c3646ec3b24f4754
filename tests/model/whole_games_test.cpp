// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games played headless by the tick handler alone, with random shifts and turns between
// ticks; the pit must stay consistent after every landing and every game must end.
#include "CycleFixture.h"
#include "support/RowName.h"

namespace {

// One configuration with the seed from which both the game's and the player's random numbers
// follow, so that a failing game can be repeated.
struct GameCase {
    const char* name;
    int breite, hoehe, tiefe, blockSet, schwierigkeit, szenario;
    uint32_t seed;
    friend void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }
};

class WholeGames : public CycleTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(WholeGames, EndWithAConsistentPitAfterEveryLanding) {
    const GameCase& c = GetParam();
    C().Settings.Breite = c.breite;
    C().Settings.Hoehe = c.hoehe;
    C().Settings.Tiefe = c.tiefe;
    C().Settings.BlockSet = c.blockSet;
    C().Settings.Schwierigkeit = c.schwierigkeit;
    C().Settings.Szenario = c.szenario;
    C().Randomize(c.seed);
    // The player has a generator of its own, so its moves do not use up numbers of the game's
    // generator. Seed 1 gives the player 8.
    TRandom player(c.seed * 7 + 1);

    C().NewGame();
    int landings = 0, cubes = 0, ticks = 0;
    while (!C().GameOver()) {
        // The limit turns a game that never ends into a failure instead of a hanging test run.
        ASSERT_LT(++ticks, 200000) << "the game does not end";
        ASSERT_TRUE(C().Timer1().Enabled());
        // The player's moves between ticks.
        switch (player.Random(8)) {
        // Results are ignored, because a blocked move is part of normal play. Four of eight draws
        // shift, one makes a quarter turn, and three leave the piece alone.
        case 0: Piece().TryMove(-1, 0, 0); break;
        case 1: Piece().TryMove(1, 0, 0); break;
        case 2: Piece().TryMove(0, -1, 0); break;
        case 3: Piece().TryMove(0, 1, 0); break;
        case 4: Piece().TryTurn(player.Random(3), player.Random(2) ? HalfPi : -HalfPi); break;
        default: break;
        }
        // Read before the tick, since a landing can bring the next piece into play.
        const int pieceCubes = C().Stein().HighCube() + 1;
        const int before = C().Steine();
        C().Timer1Timer();
        // A landing shows as a change of the cube counter, as a settled piece adds its cubes to
        // it.
        if (C().Steine() != before) {
            ++landings;
            cubes += pieceCubes;
            ASSERT_TRUE(Pit().InvariantHolds()) << "after landing " << landings;
            ASSERT_EQ(C().Steine(), cubes);
            // Full layers must be gone within the tick of the landing that completed them.
            for (int z = 1; z <= c.tiefe; ++z) ASSERT_FALSE(Pit().LayerFull(z));
            EXPECT_EQ(Pit().LayerCount[0], 0);
        }
    }
    // A landing is demanded only of games that start empty; starting cubes can reach up to layer
    // 1, as in the last configuration.
    if (c.schwierigkeit == 0) {
        EXPECT_GT(landings, 0);
        EXPECT_GT(C().Punkte(), 0);
    }
    EXPECT_FALSE(C().Timer1().Enabled());
}

INSTANTIATE_TEST_SUITE_P(Configurations, WholeGames,
                         ::testing::Values(GameCase{"Default", 5, 5, 12, 2, 0, 0, 1},
                                           GameCase{"SmallEasy", 3, 3, 6, 0, 0, 0, 2},
                                           GameCase{"LargeHard", 7, 7, 18, 2, 0, 0, 3},
                                           GameCase{"NarrowMedium", 3, 7, 10, 1, 0, 0, 4},
                                           GameCase{"RandomScenario", 4, 4, 8, 0, 3, 0, 5},
                                           GameCase{"CheeseScenario", 5, 5, 12, 1, 6, 1, 6},
                                           GameCase{"DifficultyAboveDepth", 3, 3, 6, 0, 13, 5, 7}),
                         RowName);

} // namespace
