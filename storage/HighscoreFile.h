// SPDX-License-Identifier: GPL-3.0-or-later
// The highscore tables and their file "Highscor.dat": one 344-byte record of ten rows for every
// pit configuration (width, height, depth, piece set), behind a 3-byte header, all little-endian.
// Plain C++: the keeper of the table (HighscoreStore) calls these; nothing here shows anything.
// Every read is of a regular file up to kMaxFileSize, opened for reading only; every write is
// a read, change and write of the file as it is at that moment, under the file's lock, and
// goes through the safe write of SafeFile.
#pragma once

#include "model/HighscoreTable.h"
#include "storage/SafeFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace HighscoreFile {

inline constexpr size_t kHeaderSize = 3;
inline constexpr std::array<uint8_t, kHeaderSize> kHeader = {0x33, 0x44, 0x0D}; // "3D", 13
inline constexpr size_t kEntrySize = 34;
inline constexpr size_t kTableSize = 4 + 10 * kEntrySize; // 344
inline constexpr size_t kMaxNameLength = 25;
inline constexpr const char* kFileName = "Highscor.dat";
inline constexpr const char* kBackupName = "Highscor.Bak";
// Far above the largest file the game writes (975 configurations of 344 bytes): a larger file
// is not the game's, and is neither read nor written over.
inline constexpr size_t kMaxFileSize = 4u << 20;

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

// The checksum stored with a table: the low 16 bits of the sum of every row's name length,
// its name's character codes and its score. Names count with at most 25 characters.
uint16_t Checksum(const THighscoreTable& table);

// A table from its 344-byte record. A name-length byte above 25 counts as 25; the checksum
// is taken as it stands, never verified.
THighscoreTable ReadTable(std::span<const uint8_t, kTableSize> record);

// The 344-byte record of a table, its checksum field as the table holds it. Names longer than
// 25 bytes are cut; the unused name bytes are zero.
std::array<uint8_t, kTableSize> WriteTable(const THighscoreTable& table);

// The file's bytes as Load, Update and Clear go by them: each reads the whole file, and what
// it writes is decided on its bytes by these.

// Empties the rows, then reads the table of table.Key from a file's bytes: the first whole
// record of that key. True when there is one. A trailing partial record is ignored.
bool LoadBytes(std::span<const uint8_t> file, THighscoreTable& table);

// One write into a file: `Bytes` from `Offset` on, over what stands there or beyond the end.
struct TFileWrite {
    size_t Offset = 0;
    std::vector<uint8_t> Bytes;
};

// The writes, in order, with which Store puts the table into a file holding `file`: the header
// when the file is cut short inside it, then the table's record in place of the first of its
// key, or after the last whole record. Sets table.Checksum.
std::vector<TFileWrite> StoreWrites(std::span<const uint8_t> file, THighscoreTable& table);

// The bytes of a file holding `file` after the writes.
std::vector<uint8_t> AfterWrites(std::span<const uint8_t> file,
                                 const std::vector<TFileWrite>& writes);

// The new file of Clear from the old file's bytes: its header (the standard one when it is cut
// short) and every whole record but those of `key`, in their order.
std::vector<uint8_t> ClearedBytes(std::span<const uint8_t> file, int16_t key);

// Empties the rows, then reads the table of table.Key from the file in `folder`, if the file
// has one. True when a table was found. Needs no write access. A file that is no regular file,
// larger than kMaxFileSize or unreadable counts as having no table (`status` tells which); a
// trailing partial record is ignored.
bool Load(const std::filesystem::path& folder, THighscoreTable& table,
          SafeFile::ReadStatus* status = nullptr);

enum class StoreResult {
    Written,   // the file holds the changed table (in place of its record, or appended)
    Created,   // there was no file: it was made with the header and the table
    Unchanged, // the change left the table as the file has it: nothing was written
    Failed,    // nothing could be written; the file is as it was
};

using RenameFunction = SafeFile::RenameFunction;
using TableEdit = std::function<void(THighscoreTable&)>;

// Changes the table of `key` as the file holds it now: under the file's lock, reads the file,
// takes its table of `key` (empty rows when it has none), applies `edit`, and writes the file
// with the changed table in place of its record, or appended after the last whole record (over
// the bytes of a trailing partial one); rows that other games put there meanwhile stay. Without
// a file, a new one is made (and the data folder with it), but never over a file made by
// another game at the same moment: that one is changed instead. `after` is the table as
// written (its checksum set), or as it would have been when the write failed. A file that is
// no regular file or larger than kMaxFileSize is never written over.
StoreResult Update(const std::filesystem::path& folder, int16_t key, const TableEdit& edit,
                   THighscoreTable& after, const RenameFunction& rename = nullptr);

// Puts `table` in place of its configuration's record in the file, by Update. Sets
// table.Checksum.
StoreResult Store(const std::filesystem::path& folder, THighscoreTable& table,
                  const RenameFunction& rename = nullptr);

// Makes a new file holding the header and this table, only where no file of that name exists
// (an existing file is never cut short). Sets table.Checksum. Created or Failed.
StoreResult CreateFile(const std::filesystem::path& folder, THighscoreTable& table,
                       const RenameFunction& rename = nullptr);

// Empties the rows and removes the table of table.Key from the file as it is now (under its
// lock), keeping the whole file as it was as "Highscor.Bak". Both new files are prepared beside
// the old ones and renamed into place, backup first, so no step that fails loses a table: a
// failure anywhere leaves "Highscor.dat" as it was and returns false. Without "Highscor.dat" no
// file is made (that is no failure; one that exists but cannot be read is). A backup that
// cannot be written over (no regular file, read-only) is not replaced, and the clear fails.
bool Clear(const std::filesystem::path& folder, THighscoreTable& table,
           const RenameFunction& rename = nullptr);

// The highscore file in `folder`, spelt as it is there: the file a failed write names.
std::filesystem::path FilePath(const std::filesystem::path& folder);

} // namespace HighscoreFile
