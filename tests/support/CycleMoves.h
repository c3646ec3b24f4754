// SPDX-License-Identifier: GPL-3.0-or-later
// Game situations a test sets up through the cycle's own operations; shared by the model's
// tests and the window's tests, which drive the same cycle.
#pragma once

#include "model/GameCycle.h"

namespace CycleMoves {

// Places shape n as the next piece through the game's own placement.
inline void PlaceShape(TGameCycle& c, int n) {
    c.PlacePiece(n);
}

// A running game whose 5x5 floor layer is full but for one gap at (gapX, gapY); pit is the one
// the cycle was given.
inline void FloorWithOneGap(TGameCycle& c, TPitGrid& pit, int gapX, int gapY) {
    c.NewGame();
    pit.Clear();
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y)
            if (!(x == gapX && y == gapY)) pit.Occupy(x, y, 12);
}

// A game of the 5x5 pit ended by its opening layer: full, so the next piece cannot enter.
inline void EndByAFullOpening(TGameCycle& c, TPitGrid& pit) {
    c.NewGame();
    for (int x = 1; x <= 5; ++x)
        for (int y = 1; y <= 5; ++y) pit.Occupy(x, y, 1);
    c.StopTimer(); // as at a landing
    PlaceShape(c, 0);
}

// Runs `tick` until the number of placed cubes changes (a landing); the ticks taken, or -1.
template <class Tick> int TicksUntilLanding(TGameCycle& c, Tick tick, int limit = 1000) {
    const int before = c.Steine();
    for (int i = 1; i <= limit; ++i) {
        tick();
        if (c.Steine() != before) return i;
    }
    return -1;
}

} // namespace CycleMoves
