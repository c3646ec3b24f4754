// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/HighscoreTable.h"

namespace HighscoreTable {

// Packs the configuration into decimal digits: width 5, height 5, depth 12 and block set 2 give
// 12000 + 500 + 50 + 3 = 12553. Width and height must be single digits, or two configurations
// could share a key.
int16_t TableKey(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t blockSet) {
    const auto key = static_cast<uint16_t>(
        static_cast<uint32_t>(tiefe) * 1000u + static_cast<uint32_t>(breite) * 100u +
        static_cast<uint32_t>(hoehe) * 10u + static_cast<uint32_t>(blockSet) + 1u);
    return static_cast<int16_t>(key);
}

void ClearEntries(THighscoreTable& table) {
    table.Entries.fill(THighscoreEntry{});
}

// A score equal to an older one ranks above it.
int RowForScore(const THighscoreTable& table, int32_t score) {
    for (int r = 1; r <= 10; ++r)
        if (score >= table.Row(r).Score) return r;
    return 0;
}

int InsertResult(THighscoreTable& table, int32_t score, uint8_t day, uint8_t month, uint16_t year) {
    const int row = RowForScore(table, score);
    if (row == 0) return 0;
    // Works from the bottom up, so each row is copied before it is overwritten; the old row 10
    // drops out.
    for (int r = 10; r > row; --r) table.Row(r) = table.Row(r - 1);
    table.Row(row) = THighscoreEntry{{}, score, day, month, year};
    return row;
}

} // namespace HighscoreTable
