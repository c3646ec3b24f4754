/*
 * Keeps the score file by scanning it from the front: loading and storing both walk the records
 * until the wanted key turns up, and the count of records passed gives the place to write. A table
 * moves between memory and disk through a fixed byte layout, so neither struct padding nor the
 * machine's byte order matters. The caller sets the key before loading, storing or clearing.
 * Storing overwrites one record in place, while clearing builds two complete files and swaps them
 * in by renaming.
 */
#include "storage/HighscoreFile.h"

#include "storage/DataFolder.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace HighscoreFile {
namespace {

// The result of fclose is lost here, so the success paths of writing go through CloseWritten
// instead.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr Open(const fs::path& path, const char* mode) {
    return FilePtr(std::fopen(path.string().c_str(), mode));
}

// Closes a file that was written to; false when the last bytes could not be written.
bool CloseWritten(FilePtr& file) {
    // Buffered bytes may reach the file only on closing, so this result belongs to the write. The
    // release keeps the deleter from closing the file a second time.
    return std::fclose(file.release()) == 0;
}

bool WriteAll(std::FILE* file, const uint8_t* bytes, size_t count) {
    return std::fwrite(bytes, 1, count, file) == count;
}

uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened to unsigned before its shift; as a plain int, a top byte from 0x80 up would
// be shifted into the sign bit.
uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Checksum and WriteTable share this cap, so the sum covers just the name bytes that are stored.
size_t NameLength(const THighscoreEntry& entry) {
    return std::min(entry.Name.size(), kMaxNameLength);
}

// What a pass over the file's records found: the record of a key, where it starts, and how
// many whole records precede it (all of them when the key has none).
struct Scan {
    std::optional<THighscoreTable> Found;
    // Doubles as the index of the record to write: the match itself, or the place after the last
    // whole record.
    size_t Records = 0;
    bool HeaderWhole = false;
};

// Expects the file at its start. The first record with the key ends the scan, so a later duplicate
// is not seen.
Scan ScanRecords(std::FILE* file, int16_t key) {
    Scan scan;
    std::array<uint8_t, kTableSize> record;
    scan.HeaderWhole = std::fread(record.data(), 1, kHeaderSize, file) == kHeaderSize;
    if (!scan.HeaderWhole) return scan;
    // Only a record read whole counts: trailing partial bytes are no table.
    while (std::fread(record.data(), 1, kTableSize, file) == kTableSize) {
        if (static_cast<int16_t>(Get16(record.data())) == key) {
            scan.Found = ReadTable(record);
            return scan;
        }
        ++scan.Records;
    }
    return scan;
}

// A new file at `path` for writing, where no file of that name may stay in its way: a leftover
// of an interrupted clear is removed first.
FilePtr CreateFresh(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // The "x" mode refuses an existing file, so if the removal failed this gives an empty pointer.
    return Open(path, "wbx");
}

// Copies the old file whole into `backup` and, without the record of `key` and any trailing
// partial record, into `rebuilt`. A file too short for its header gets the standard header.
bool WriteClearedCopies(std::FILE* old, std::FILE* backup, std::FILE* rebuilt, int16_t key) {
    std::array<uint8_t, kTableSize> buffer;
    const size_t header = std::fread(buffer.data(), 1, kHeaderSize, old);
    if (!WriteAll(backup, buffer.data(), header)) return false;
    if (!WriteAll(rebuilt, header == kHeaderSize ? buffer.data() : kHeader.data(), kHeaderSize))
        return false;
    for (;;) {
        const size_t got = std::fread(buffer.data(), 1, kTableSize, old);
        // The backup gets even a partial last block, which is why this write comes before the size
        // test.
        if (!WriteAll(backup, buffer.data(), got)) return false;
        if (got < kTableSize) break;
        if (static_cast<int16_t>(Get16(buffer.data())) != key &&
            !WriteAll(rebuilt, buffer.data(), kTableSize))
            return false;
    }
    // A read error also ends the loop with a short block. Without this test it would pass for the
    // end of the file and the remaining records would be missing from both copies.
    return std::ferror(old) == 0;
}

bool RenameReplacing(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

fs::path WithSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

} // namespace

int16_t TableKey(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t blockSet) {
    // While width and height stay below 10 and the piece set below 9, no decimal place carries
    // into the next, so different pits get different keys: width 3, height 3, depth 6, set 0 give
    // 6331.
    const auto key = static_cast<uint16_t>(
        static_cast<uint32_t>(tiefe) * 1000u + static_cast<uint32_t>(breite) * 100u +
        static_cast<uint32_t>(hoehe) * 10u + static_cast<uint32_t>(blockSet) + 1u);
    return static_cast<int16_t>(key);
}

// An empty row adds nothing. A row named "AB" with score 100 adds 2 + 65 + 66 + 100 = 233. The
// unsigned sum may wrap without harm, since only its low 16 bits are kept.
uint16_t Checksum(const THighscoreTable& table) {
    uint32_t sum = 0;
    for (const THighscoreEntry& entry : table.Entries) {
        const size_t length = NameLength(entry);
        sum += static_cast<uint32_t>(length);
        for (size_t i = 0; i < length; ++i) sum += static_cast<uint8_t>(entry.Name[i]);
        sum += static_cast<uint32_t>(entry.Score);
    }
    return static_cast<uint16_t>(sum);
}

THighscoreTable ReadTable(std::span<const uint8_t, kTableSize> record) {
    THighscoreTable table;
    table.Key = static_cast<int16_t>(Get16(&record[0]));
    table.Checksum = Get16(&record[2]);
    for (size_t row = 0; row < table.Entries.size(); ++row) {
        // Within a row, byte 0 is the name length, 1 to 25 the name, 26 to 29 the score, 30 the
        // day, 31 the month and 32 to 33 the year. Row 10 starts at 4 + 9 * 34 = 310 and ends the
        // record at 344.
        const uint8_t* p = &record[4 + row * kEntrySize];
        THighscoreEntry& entry = table.Entries[row];
        // A larger length byte would otherwise pull the score and date bytes into the name.
        const size_t length = std::min<size_t>(p[0], kMaxNameLength);
        entry.Name.assign(reinterpret_cast<const char*>(p + 1), length);
        entry.Score = static_cast<int32_t>(Get32(p + 26));
        entry.Day = p[30];
        entry.Month = p[31];
        entry.Year = Get16(p + 32);
    }
    return table;
}

std::array<uint8_t, kTableSize> WriteTable(const THighscoreTable& table) {
    std::array<uint8_t, kTableSize> record{};
    Put16(&record[0], static_cast<uint16_t>(table.Key));
    // Copied, not reckoned here: Store and CreateFile set it before they call this.
    Put16(&record[2], table.Checksum);
    for (size_t row = 0; row < table.Entries.size(); ++row) {
        uint8_t* p = &record[4 + row * kEntrySize];
        const THighscoreEntry& entry = table.Entries[row];
        const size_t length = NameLength(entry);
        p[0] = static_cast<uint8_t>(length);
        std::copy_n(entry.Name.begin(), length, p + 1);
        Put32(p + 26, static_cast<uint32_t>(entry.Score));
        p[30] = entry.Day;
        p[31] = entry.Month;
        Put16(p + 32, entry.Year);
    }
    return record;
}

void ClearEntries(THighscoreTable& table) {
    table.Entries.fill(THighscoreEntry{});
}

// Relies on the rows being sorted best first. With 500, 300, 300 on top, a new 300 takes row 2. A
// score of 0 takes the first empty row, and a negative one finds no place among empty rows.
int RowForScore(const THighscoreTable& table, int32_t score) {
    for (int r = 1; r <= 10; ++r)
        if (score >= table.Row(r).Score) return r;
    return 0;
}

int InsertResult(THighscoreTable& table, int32_t score, uint8_t day, uint8_t month, uint16_t year) {
    const int row = RowForScore(table, score);
    if (row == 0) return 0;
    // Runs from the bottom up so that each row is copied before it is overwritten.
    for (int r = 10; r > row; --r) table.Row(r) = table.Row(r - 1);
    table.Row(row) = THighscoreEntry{{}, score, day, month, year};
    return row;
}

bool Load(const fs::path& folder, THighscoreTable& table) {
    ClearEntries(table);
    FilePtr file = Open(FilePath(folder), "r+b");
    if (!file) return false;
    Scan scan = ScanRecords(file.get(), table.Key);
    if (!scan.Found) return false;
    // The stored checksum comes along with the rows; when no record is found, the caller's
    // checksum stays.
    table = *scan.Found;
    return true;
}

StoreResult Store(const fs::path& folder, THighscoreTable& table) {
    FilePtr file = Open(FilePath(folder), "r+b");
    // A file that exists but cannot be opened also comes this way, and the exclusive creation in
    // CreateFile then reports Failed.
    if (!file) return CreateFile(folder, table);
    const Scan scan = ScanRecords(file.get(), table.Key);
    table.Checksum = Checksum(table);
    const std::array<uint8_t, kTableSize> record = WriteTable(table);
    // A file cut short inside its header gets the header back, so the table lands where
    // every reader looks for it.
    if (!scan.HeaderWhole && (std::fseek(file.get(), 0, SEEK_SET) != 0 ||
                              !WriteAll(file.get(), kHeader.data(), kHeaderSize)))
        return StoreResult::Failed;
    // With two whole records and no match, the new one goes to 3 + 2 * 344 = 691. After a short
    // header Records is 0, so the table lands at 3, right behind the restored header.
    const auto offset = static_cast<long>(kHeaderSize + kTableSize * scan.Records);
    // The seek is also what C requires between reading and writing on the same stream.
    if (std::fseek(file.get(), offset, SEEK_SET) != 0 ||
        !WriteAll(file.get(), record.data(), record.size()))
        return StoreResult::Failed;
    return CloseWritten(file) ? StoreResult::Written : StoreResult::Failed;
}

StoreResult CreateFile(const fs::path& folder, THighscoreTable& table) {
    std::error_code ec;
    fs::create_directories(folder, ec); // the player's data folder may not exist yet
    const fs::path path = FilePath(folder);
    FilePtr file = Open(path, "wbx");
    if (!file) return StoreResult::Failed;
    table.Checksum = Checksum(table);
    const std::array<uint8_t, kTableSize> record = WriteTable(table);
    bool written = WriteAll(file.get(), kHeader.data(), kHeaderSize) &&
                   WriteAll(file.get(), record.data(), record.size());
    // CloseWritten stands first so that the file is closed even after a failed write, before it is
    // removed below.
    written = CloseWritten(file) && written;
    if (written) return StoreResult::Created;
    fs::remove(path, ec);
    return StoreResult::Failed;
}

bool Clear(const fs::path& folder, THighscoreTable& table, const RenameFunction& rename) {
    // The rows in memory are emptied first and stay empty even when the file cannot be changed.
    ClearEntries(table);
    const fs::path dat = FilePath(folder);
    FilePtr old = Open(dat, "r+b");
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link counts as a file that
    // exists.
    if (!old) return !fs::exists(fs::symlink_status(dat, ec));
    const fs::path bak = FindFileNoCase(folder, kBackupName);
    if (fs::exists(fs::symlink_status(bak, ec)) && !Open(bak, "r+b")) return false;

    const fs::path newDat = WithSuffix(dat, ".new");
    const fs::path newBak = WithSuffix(bak, ".new");
    // Returns false so that a failing path can clean up and leave in one statement. Files that
    // were not made, or were already renamed, do no harm here.
    auto removeTemporaries = [&] {
        fs::remove(newDat, ec);
        fs::remove(newBak, ec);
        return false;
    };
    FilePtr rebuilt = CreateFresh(newDat);
    FilePtr backup = rebuilt ? CreateFresh(newBak) : nullptr;
    bool ok =
        rebuilt && backup && WriteClearedCopies(old.get(), backup.get(), rebuilt.get(), table.Key);
    old.reset();
    if (rebuilt) ok = CloseWritten(rebuilt) && ok;
    if (backup) ok = CloseWritten(backup) && ok;
    if (!ok) return removeTemporaries();
    // The new files keep the old file's permissions.
    const fs::perms perms = fs::status(dat, ec).permissions();
    if (!ec) {
        fs::permissions(newDat, perms, ec);
        fs::permissions(newBak, perms, ec);
    }
    // The backup first: the cleared table is on disk in one of the two files at every moment.
    const RenameFunction renameFile = rename ? rename : RenameFunction(RenameReplacing);
    // If the first rename fails, the second is not tried and both old files stand. If only the
    // second fails, the backup is already the new full copy and the score file is unchanged.
    if (!renameFile(newBak, bak) || !renameFile(newDat, dat)) return removeTemporaries();
    return true;
}

fs::path FilePath(const fs::path& folder) {
    return FindFileNoCase(folder, kFileName);
}

} // namespace HighscoreFile
