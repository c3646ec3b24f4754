// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games replayed through the window's own handlers: a seeded player presses keys, the
// clock moves, the timer ticks, until the game ends. The final score, cubes, layers, level and
// the number of ticks are fixed numbers: any change to the window's wiring, the pit it draws
// or the keys it hands on shows up as a different game.
#include "FormFixture.h"
#include "support/RowName.h"

#include "model/KeyCommands.h"

namespace {

struct ReplayCase {
    const char* name;
    int breite, hoehe, tiefe, blockSet, schwierigkeit, szenario, startLevel;
    bool vorschau, fehlerAnzeige, animation;
    uint32_t seed;
    // What the game ends with.
    int32_t punkte, steine, reihen, level, ticks;
    friend void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }
};

class Replay : public FormTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(Replay, EndsWithTheSameNumbersAsEver) {
    const ReplayCase& c = GetParam();
    TGameSettings& s = C().Settings;
    s.Breite = c.breite;
    s.Hoehe = c.hoehe;
    s.Tiefe = c.tiefe;
    s.BlockSet = c.blockSet;
    s.Schwierigkeit = c.schwierigkeit;
    s.Szenario = c.szenario;
    s.StartLevel = c.startLevel;
    s.Vorschau = c.vorschau;
    s.FehlerAnzeige = c.fehlerAnzeige;
    s.Animation = c.animation;
    s.Wertung = false; // no name entry at the end
    C().Randomize(c.seed);
    TRandom player(c.seed * 7 + 1);

    M().Neu->trigger();
    int ticks = 0;
    while (!C().GameOver()) {
        ASSERT_LT(ticks, 100000) << "the game does not end";
        // A few keys between two ticks, some after a pause long enough for the catch-up.
        for (int k = static_cast<int>(player.Random(4)); k > 0; --k) {
            Clock.Advance(player.Random(3) == 0 ? 6000 : 40);
            static constexpr uint16_t Codes[] = {VK::Left, VK::Right,  VK::Up,   VK::Down,
                                                 VK::Left, VK::Right,  VK::Up,   VK::Down,
                                                 VK::Left, VK::Return, VK::Space};
            static constexpr char16_t Letters[] = {u'a', u'q', u's', u'w', u'e', u'd', u'x'};
            if (player.Random(2) == 0) {
                const uint16_t code = Codes[player.Random(11)];
                C().FormKeyDown(code);
                if (code == VK::Return) C().FormKeyPress(u'\r');
                if (code == VK::Space) C().FormKeyPress(u' ');
            } else {
                const char16_t ch = Letters[player.Random(7)];
                C().FormKeyDown(static_cast<uint16_t>(ch - u'a' + u'A'));
                C().FormKeyPress(ch);
            }
            if (C().GameOver()) break;
        }
        if (C().GameOver()) break;
        Clock.Advance(static_cast<uint32_t>(C().Timer1().Interval()));
        C().Timer1Timer();
        ++ticks;
    }
    EXPECT_EQ(C().Punkte(), c.punkte);
    EXPECT_EQ(C().Steine(), c.steine);
    EXPECT_EQ(C().Reihen(), c.reihen);
    EXPECT_EQ(C().Level(), c.level);
    EXPECT_EQ(ticks, c.ticks);
    // The panels show the same numbers.
    EXPECT_EQ(W().Punkte->text(), QString::number(c.punkte));
    EXPECT_EQ(W().Steine->text(), QString::number(c.steine));
    EXPECT_EQ(W().Reihen->text(), QString::number(c.reihen));
    EXPECT_EQ(W().Level_->text(), QString::number(c.level));
}

// The expected numbers were recorded from the window as it was before its members became
// private and the pit moved into the game cycle.
INSTANTIATE_TEST_SUITE_P(
    SeededGames, Replay,
    ::testing::Values(
        ReplayCase{"DefaultPit", 5, 5, 12, 2, 0, 0, 5, false, false, true, 11, 5706, 61, 0, 5, 44},
        ReplayCase{"SmallEasyWithPreview", 3, 3, 6, 0, 0, 0, 0, true, false, false, 22, 248, 26, 0,
                   0, 22},
        ReplayCase{"LargeHardWithErrorDisplay", 7, 7, 18, 2, 0, 0, 9, false, true, true, 33, 3678,
                   73, 0, 9, 104},
        ReplayCase{"TallMediumCheese", 3, 7, 10, 1, 4, 1, 2, false, false, false, 44, 1686, 24, 0,
                   2, 16},
        ReplayCase{"WideTube", 7, 3, 14, 0, 6, 4, 7, true, false, true, 55, 1110, 28, 0, 7, 28},
        ReplayCase{"RandomFloorWithALayerCleared", 3, 3, 8, 0, 5, 0, 0, false, false, false, 3, 821,
                   11, 1, 0, 8}),
    RowName);

} // namespace
