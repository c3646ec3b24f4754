// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one pseudo-random generator: seeded from the clock at start-up, by tests at will.
#pragma once

#include <cstdint>

class TRandom {
public:
    explicit TRandom(uint32_t seed = 0) : Seed(seed) {}
    void Randomize(uint32_t seed) { Seed = seed; }
    // A uniform integer from 0 to n - 1 (0 when n <= 0).
    int32_t Random(int32_t n) {
        Seed = Seed * 134775813u + 1u;
        if (n <= 0) return 0;
        return static_cast<int32_t>((static_cast<uint64_t>(Seed) * static_cast<uint32_t>(n)) >> 32);
    }
    uint32_t Seed;
};
