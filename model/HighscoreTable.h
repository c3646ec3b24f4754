// SPDX-License-Identifier: GPL-3.0-or-later
// One pit configuration's table of the ten best results, as the game ranks them and the
// highscore window shows them, and what the window may ask of the table's keeper. Plain C++:
// the keeper that reads and writes the file lives in storage, the window only shows rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One row of a table. An empty row has an empty name, score 0 and year 0.
struct THighscoreEntry {
    std::string Name; // Windows-1252 bytes, at most 25 of them
    int32_t Score = 0;
    uint8_t Day = 0;
    uint8_t Month = 0;
    uint16_t Year = 0; // 0: the row has no date

    bool operator==(const THighscoreEntry&) const = default;
};

// One configuration's ten rows, best first.
struct THighscoreTable {
    int16_t Key = 0;
    uint16_t Checksum = 0;
    std::array<THighscoreEntry, 10> Entries; // row r is Entries[r - 1]: use Row(r)

    // Row r, 1 (the best) to 10, the way the rows are numbered on screen.
    THighscoreEntry& Row(int r) { return Entries[static_cast<size_t>(r - 1)]; }
    const THighscoreEntry& Row(int r) const { return Entries[static_cast<size_t>(r - 1)]; }

    bool operator==(const THighscoreTable&) const = default;
};

namespace HighscoreTable {

// The key of a pit configuration, depth·1000 + width·100 + height·10 + piece set + 1, reckoned
// in 16 bits as the Windows edition does (7, 7, 18, set 2 give 18773).
int16_t TableKey(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t blockSet);

// Empties all ten rows; the key and checksum stay.
void ClearEntries(THighscoreTable& table);

// The row, 1 to 10, that a result of `score` takes: the first whose score it reaches, so a tie
// goes to the new result. 0 when the result is below all ten rows.
int RowForScore(const THighscoreTable& table, int32_t score);

// Puts a result in its row, moving the rows below down one (the old row 10 drops out), with an
// empty name and the given date. Returns the row, or 0 (table unchanged) when it does not qualify.
int InsertResult(THighscoreTable& table, int32_t score, uint8_t day, uint8_t month, uint16_t year);

} // namespace HighscoreTable

// How a write of the highscore file went.
enum class THighscoreWrite {
    Nothing, // there was nothing to write
    Written, // the file holds the change
    Created, // there was no file: it was made, with the header and the table
    Failed,  // the file is as it was; the change waits in memory for the next write
};

// A result put into the table at the end of a game: its row (0 when it did not make the
// table) and how writing it went.
struct THighscoreEntered {
    int Row = 0;
    THighscoreWrite Write = THighscoreWrite::Nothing;
};

// The keeper of the current configuration's table, as the highscore window sees it: the rows
// to show, the result entered at the end of a game, its name, and the clearing of the table.
class IHighscoreKeeper {
public:
    virtual ~IHighscoreKeeper() = default;
    // The rows as they stand, with every result of this run in them.
    virtual const THighscoreTable& Table() const = 0;
    // Puts a final score into the table with an empty name and today's date, and writes it at
    // once, so that the result is kept whatever happens before the name is typed.
    virtual THighscoreEntered Enter(int32_t score, uint8_t day, uint8_t month, uint16_t year) = 0;
    // Gives the row of the last entered result its name (Windows-1252 bytes) and writes it.
    virtual THighscoreWrite Name(const std::string& name) = 0;
    // Empties the table and removes it from the file, keeping the old file as a backup.
    virtual THighscoreWrite Clear() = 0;
    // The file's full path, as a failed write names it (local 8-bit spelling).
    virtual std::string FilePath() const = 0;
};
