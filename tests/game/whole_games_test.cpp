// Whole games played headless by the tick handler alone, with random shifts and turns between
// ticks; the pit must stay consistent after every landing and every game must end.
#include "FormFixture.h"

namespace {

// Complete games are played by calling Timer1Timer directly, so no real time has to pass. Each
// pass of the loop tries at most one random move, runs one tick and, if Steine changed, checks the
// pit. The loop ends when Game_Over appears, and the timer must be off by then. The game and the
// player draw from separate generators, both seeded from the row.
struct GameCase {
    const char* name;
    int breite, hoehe, tiefe, blockSet, schwierigkeit, szenario;
    uint32_t seed;
};

class WholeGames : public FormTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(WholeGames, EndWithAConsistentPitAfterEveryLanding) {
    const GameCase& c = GetParam();
    F().Settings.Breite = c.breite;
    F().Settings.Hoehe = c.hoehe;
    F().Settings.Tiefe = c.tiefe;
    F().Settings.BlockSet = c.blockSet;
    F().Settings.Schwierigkeit = c.schwierigkeit;
    F().Settings.Szenario = c.szenario;
    F().Random.Randomize(c.seed);
    // The player's own generator keeps its draws out of the game's sequence; seed 1 gives it 8.
    TRandom player(c.seed * 7 + 1);

    F().NewGame();
    int landings = 0, cubes = 0, ticks = 0;
    // The form is never shown, so isVisible() would stay false; isVisibleTo() asks only whether
    // the label is hidden within the form.
    while (!F().Game_Over->isVisibleTo(&F())) {
        ASSERT_LT(++ticks, 200000) << "the game does not end";
        ASSERT_TRUE(F().Timer1.Enabled());
        // The player's moves between ticks.
        switch (player.Random(8)) {
        case 0: F().Stein.TryMove(-1, 0, 0); break;
        case 1: F().Stein.TryMove(1, 0, 0); break;
        case 2: F().Stein.TryMove(0, -1, 0); break;
        case 3: F().Stein.TryMove(0, 1, 0); break;
        // A quarter turn about a random axis, either way. The results of moves and turns are
        // ignored, since a refused one is part of play.
        case 4: F().Stein.TryTurn(player.Random(3), player.Random(2) ? HalfPi : -HalfPi); break;
        default: break;
        }
        // Taken before the tick, because a landing brings the next piece. HighCube() is the
        // highest index, so the count is one more.
        const int pieceCubes = F().Stein.HighCube() + 1;
        const int before = F().Steine->Tag;
        F().Timer1Timer();
        if (F().Steine->Tag != before) {
            ++landings;
            cubes += pieceCubes;
            ASSERT_TRUE(Pit().InvariantHolds()) << "after landing " << landings;
            ASSERT_EQ(F().Steine->Tag, cubes);
            // Full layers must already be gone once the tick returns. Layers count from 1, and
            // entry 0 has to stay empty.
            for (int z = 1; z <= c.tiefe; ++z) ASSERT_FALSE(Pit().LayerFull(z));
            EXPECT_EQ(Pit().LayerCount[0], 0);
        }
    }
    // Only the rows with Schwierigkeit 0 must land a piece and score; the others just have to end
    // consistently.
    if (c.schwierigkeit == 0) {
        EXPECT_GT(landings, 0);
        EXPECT_GT(F().Punkte->Tag, 0);
    }
    EXPECT_FALSE(F().Timer1.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Configurations, WholeGames,
                         ::testing::Values(GameCase{"Default", 5, 5, 12, 2, 0, 0, 1},
                                           GameCase{"SmallEasy", 3, 3, 6, 0, 0, 0, 2},
                                           GameCase{"LargeHard", 7, 7, 18, 2, 0, 0, 3},
                                           GameCase{"NarrowMedium", 3, 7, 10, 1, 0, 0, 4},
                                           GameCase{"RandomScenario", 4, 4, 8, 0, 3, 0, 5},
                                           GameCase{"CheeseScenario", 5, 5, 12, 1, 6, 1, 6},
                                           GameCase{"DifficultyAboveDepth", 3, 3, 6, 0, 13, 5, 7}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
