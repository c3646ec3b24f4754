// SPDX-License-Identifier: GPL-3.0-or-later
// One pit configuration's table of the ten best results, as the highscore window shows them,
// and what the window may ask of the table's keeper. Plain C++: the keeper that ranks results,
// reads and writes the file lives in storage (HighscoreStore, HighscoreFile); the window only
// shows rows.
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
