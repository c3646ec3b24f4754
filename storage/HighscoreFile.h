// The highscore tables and their file "Highscor.dat": one 344-byte record of ten rows for every
// pit configuration (width, height, depth, piece set), behind a 3-byte header, all little-endian.
// Plain C++: the window keeps a table and calls these; nothing here shows anything.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

// One row of a table. An empty row has an empty name, score 0 and year 0.
struct THighscoreEntry {
    std::string Name; // Windows-1252 bytes, at most kMaxNameLength of them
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

namespace HighscoreFile {

inline constexpr size_t kHeaderSize = 3;
inline constexpr std::array<uint8_t, kHeaderSize> kHeader = {0x33, 0x44, 0x0D}; // "3D", 13
inline constexpr size_t kEntrySize = 34;
inline constexpr size_t kTableSize = 4 + 10 * kEntrySize; // 344
inline constexpr size_t kMaxNameLength = 25;
inline constexpr const char* kFileName = "Highscor.dat";
inline constexpr const char* kBackupName = "Highscor.Bak";

// The key of a pit configuration, depth·1000 + width·100 + height·10 + piece set + 1, reckoned
// in 16 bits as the Windows edition does (7, 7, 18, set 2 give 18773).
int16_t TableKey(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t blockSet);

// The checksum stored with a table: the low 16 bits of the sum of every row's name length,
// its name's character codes and its score. Names count with at most 25 characters.
uint16_t Checksum(const THighscoreTable& table);

// A table from its 344-byte record. A name-length byte above 25 counts as 25; the checksum
// is taken as it stands, never verified.
THighscoreTable ReadTable(std::span<const uint8_t, kTableSize> record);

// The 344-byte record of a table, its checksum field as the table holds it. Names longer than
// 25 bytes are cut; the unused name bytes are zero.
std::array<uint8_t, kTableSize> WriteTable(const THighscoreTable& table);

// Empties all ten rows; the key and checksum stay.
void ClearEntries(THighscoreTable& table);

// The row, 1 to 10, that a result of `score` takes: the first whose score it reaches, so a tie
// goes to the new result. 0 when the result is below all ten rows.
int RowForScore(const THighscoreTable& table, int32_t score);

// Puts a result in its row, moving the rows below down one (the old row 10 drops out), with an
// empty name and the given date. Returns the row, or 0 (table unchanged) when it does not qualify.
int InsertResult(THighscoreTable& table, int32_t score, uint8_t day, uint8_t month, uint16_t year);

// Empties the rows, then reads the table of table.Key from the file in `folder`, if the file
// has one. True when a table was found. A file that cannot be opened for reading and writing
// counts as missing; a trailing partial record is ignored.
bool Load(const std::filesystem::path& folder, THighscoreTable& table);

enum class StoreResult {
    Written, // the table replaced its record or was appended to the file
    Created, // there was no file: it was made with the header and this table
    Failed,  // nothing could be written; the file is as it was
};

// Writes the table into the file in place of its record, or appends it after the last whole
// record (over the bytes of a trailing partial one). Without a file, CreateFile makes it.
// Sets table.Checksum.
StoreResult Store(const std::filesystem::path& folder, THighscoreTable& table);

// Makes a new file holding the header and this table, only where no file of that name exists
// (an existing file is never cut short). A file left incomplete by a failed write is removed.
// Sets table.Checksum. Created or Failed.
StoreResult CreateFile(const std::filesystem::path& folder, THighscoreTable& table);

// Renames a file over another; false on failure. Tests replace it to make one rename fail.
using RenameFunction =
    std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;

// Empties the rows and removes the table of table.Key from the file, keeping the whole old
// file as "Highscor.Bak". The new file and the new backup are written beside the old ones and
// renamed into place, backup first, so no step that fails loses a table: a failure anywhere
// leaves "Highscor.dat" as it was and returns false. Without "Highscor.dat" no file is made
// (that is no failure; one that exists but cannot be opened is). A backup that exists but
// cannot be opened for reading and writing is not replaced (and the clear fails).
bool Clear(const std::filesystem::path& folder, THighscoreTable& table,
           const RenameFunction& rename = nullptr);

// The highscore file in `folder`, spelt as it is there: the file a failed write names.
std::filesystem::path FilePath(const std::filesystem::path& folder);

} // namespace HighscoreFile
