// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/HighscoreFile.h"

#include "storage/DataFolder.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace HighscoreFile {
namespace {

// Shifts put the value together, so neither the machine's byte order nor the alignment of `p`
// matters: the bytes 0x55 0x49 give 0x4955, which is 18773.
uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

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

// Checksum and WriteTable both take the length from here, so an overlong name is summed exactly as
// far as it is written.
size_t NameLength(const THighscoreEntry& entry) {
    return std::min(entry.Name.size(), kMaxNameLength);
}

// What a pass over the file's records found: the record of a key, where it starts, and how
// many whole records precede it (all of them when the key has none).
struct Scan {
    std::optional<THighscoreTable> Found;
    size_t Records = 0;
    bool HeaderWhole = false;
};

Scan ScanRecords(std::span<const uint8_t> file, int16_t key) {
    Scan scan;
    scan.HeaderWhole = file.size() >= kHeaderSize;
    // Both sizes in the loop below are unsigned: for a file of fewer than three bytes `file.size()
    // - at` would wrap round to a huge number and the reads would run past the end.
    if (!scan.HeaderWhole) return scan;
    // Only a record read whole counts: trailing partial bytes are no table.
    for (size_t at = kHeaderSize; file.size() - at >= kTableSize; at += kTableSize) {
        const auto record = file.subspan(at).first<kTableSize>();
        if (static_cast<int16_t>(Get16(record.data())) == key) {
            scan.Found = ReadTable(record);
            return scan;
        }
        ++scan.Records;
    }
    return scan;
}

std::string AsString(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The bytes of a new file holding only `table`.
std::string NewFileBytes(THighscoreTable& table) {
    // Set in the caller's table and before WriteTable, which copies the field as it stands; the
    // caller then holds the same checksum as the file.
    table.Checksum = Checksum(table);
    const std::array<uint8_t, kTableSize> record = WriteTable(table);
    std::string bytes(kHeader.begin(), kHeader.end());
    bytes.append(record.begin(), record.end());
    return bytes;
}

} // namespace

int16_t TableKey(int32_t breite, int32_t hoehe, int32_t tiefe, int32_t blockSet) {
    // Width 5, height 5, depth 12 and set 0 give 12000 + 500 + 50 + 0 + 1 = 12551. Only the low 16
    // bits are kept and then read as signed, so a sum of 40000 would become -25536.
    const auto key = static_cast<uint16_t>(
        static_cast<uint32_t>(tiefe) * 1000u + static_cast<uint32_t>(breite) * 100u +
        static_cast<uint32_t>(hoehe) * 10u + static_cast<uint32_t>(blockSet) + 1u);
    return static_cast<int16_t>(key);
}

void ClearEntries(THighscoreTable& table) {
    table.Entries.fill(THighscoreEntry{});
}

// The scan from the top relies on rows sorted by falling score. With 900, 700 and 500 on top, a
// score of 700 takes row 2 and the older 700 moves to row 3.
int RowForScore(const THighscoreTable& table, int32_t score) {
    for (int r = 1; r <= 10; ++r)
        if (score >= table.Row(r).Score) return r;
    return 0;
}

int InsertResult(THighscoreTable& table, int32_t score, uint8_t day, uint8_t month, uint16_t year) {
    const int row = RowForScore(table, score);
    if (row == 0) return 0;
    // From the bottom up, so that each row is copied before it is overwritten; the other way
    // round, the entry at `row` would spread over all the rows below it.
    for (int r = 10; r > row; --r) table.Row(r) = table.Row(r - 1);
    table.Row(row) = THighscoreEntry{{}, score, day, month, year};
    return row;
}

uint16_t Checksum(const THighscoreTable& table) {
    uint32_t sum = 0;
    for (const THighscoreEntry& entry : table.Entries) {
        const size_t length = NameLength(entry);
        sum += static_cast<uint32_t>(length);
        // The cast makes characters from 0x80 up count as 128 to 255; as signed values they would
        // lower the sum.
        for (size_t i = 0; i < length; ++i) sum += static_cast<uint8_t>(entry.Name[i]);
        sum += static_cast<uint32_t>(entry.Score);
    }
    // A name "AB" with score 70000 and nine nameless rows of score 0 give 2 + 65 + 66 + 70000 =
    // 70133, kept as 70133 - 65536 = 4597. A wrap of the 32-bit sum does not change these low 16
    // bits.
    return static_cast<uint16_t>(sum);
}

THighscoreTable ReadTable(std::span<const uint8_t, kTableSize> record) {
    THighscoreTable table;
    table.Key = static_cast<int16_t>(Get16(&record[0]));
    table.Checksum = Get16(&record[2]);
    for (size_t row = 0; row < table.Entries.size(); ++row) {
        // A row holds the length byte at 0, the name from 1, the score at 26, day at 30, month at
        // 31 and year at 32. The third row starts at 4 + 2 * 34 = 72. WriteTable uses the same
        // offsets, so the two must change together.
        const uint8_t* p = &record[4 + row * kEntrySize];
        THighscoreEntry& entry = table.Entries[row];
        // Without the bound a large length byte would carry the name on into the score and the
        // next rows, and in the last row past the record.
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
    // Zeroed first because only `length` bytes of each name are copied; the rest of the name field
    // keeps these zeros.
    std::array<uint8_t, kTableSize> record{};
    Put16(&record[0], static_cast<uint16_t>(table.Key));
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

bool Load(const fs::path& folder, THighscoreTable& table, SafeFile::ReadStatus* status) {
    // Emptied before the read, so that a failed one leaves no rows of an earlier table behind. The
    // key stays, as LoadBytes searches by it.
    ClearEntries(table);
    const SafeFile::TReadResult file = SafeFile::ReadFile(FilePath(folder), kMaxFileSize);
    if (status) *status = file.Status;
    if (file.Status != SafeFile::ReadStatus::Read) return false;
    return LoadBytes(AsBytes(file.Bytes), table);
}

StoreResult Update(const fs::path& folder, int16_t key, const TableEdit& edit,
                   THighscoreTable& after, const RenameFunction& rename) {
    // Two games making the file at one moment: the one that comes second changes it instead.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const fs::path path = FilePath(folder);
        // Lives until this pass ends, so reading, editing and writing all happen under the one
        // lock.
        const SafeFile::TLockedFile file(path, kMaxFileSize);
        THighscoreTable before;
        before.Key = key;
        if (file.Status == SafeFile::ReadStatus::Read) LoadBytes(AsBytes(file.Bytes), before);
        after = before;
        edit(after);
        // The edit may replace the whole table, as the one from Store does, so the key is put back
        // before the checksum is made and the record written.
        after.Key = key;
        after.Checksum = Checksum(after);
        // Only the rows are compared, so a differing stored checksum alone causes no write. As the
        // test comes before the file is made, an edit that changes nothing creates no file either.
        if (after.Entries == before.Entries) return StoreResult::Unchanged;
        if (file.Status == SafeFile::ReadStatus::Missing) {
            std::error_code ec;
            if (fs::is_symlink(fs::symlink_status(path, ec)) && !fs::exists(path, ec))
                return StoreResult::Failed;     // a link to nowhere is not replaced by a file
            fs::create_directories(folder, ec); // the player's data folder may not exist yet
            const SafeFile::WriteStatus made =
                SafeFile::WriteFile(path, NewFileBytes(after), {true, rename});
            // The next pass starts again from the rows of the file now there, so `edit` can run
            // more than once and must not use up what it puts in.
            if (made == SafeFile::WriteStatus::Exists) continue;
            return made == SafeFile::WriteStatus::Written ? StoreResult::Created
                                                          : StoreResult::Failed;
        }
        // The new file is built from the old one's bytes; without them the tables of all other
        // configurations would be lost.
        if (file.Status != SafeFile::ReadStatus::Read) return StoreResult::Failed;
        const std::vector<uint8_t> written =
            AfterWrites(AsBytes(file.Bytes), StoreWrites(AsBytes(file.Bytes), after));
        return SafeFile::WriteFile(path, AsString(written), {false, rename}) ==
                       SafeFile::WriteStatus::Written
                   ? StoreResult::Written
                   : StoreResult::Failed;
    }
    return StoreResult::Failed;
}

StoreResult Store(const fs::path& folder, THighscoreTable& table, const RenameFunction& rename) {
    // The copy is needed because `table` is also passed as `after`: Update fills it with the
    // file's rows before it runs the edit, which would otherwise find nothing left to store.
    const THighscoreTable wanted = table;
    const StoreResult result = Update(
        folder, table.Key, [&](THighscoreTable& t) { t = wanted; }, table, rename);
    table.Checksum = Checksum(table);
    return result;
}

StoreResult CreateFile(const fs::path& folder, THighscoreTable& table,
                       const RenameFunction& rename) {
    std::error_code ec;
    fs::create_directories(folder, ec); // the player's data folder may not exist yet
    const std::string bytes = NewFileBytes(table);
    return SafeFile::WriteFile(FilePath(folder), bytes, {true, rename}) ==
                   SafeFile::WriteStatus::Written
               ? StoreResult::Created
               : StoreResult::Failed;
}

bool Clear(const fs::path& folder, THighscoreTable& table, const RenameFunction& rename) {
    // The rows are gone even when a later step fails; a caller that wants to keep them in that
    // case passes a copy, as THighscoreStore::Clear does.
    ClearEntries(table);
    const fs::path dat = FilePath(folder);
    const SafeFile::TLockedFile file(dat, kMaxFileSize);
    std::error_code ec;
    if (file.Status == SafeFile::ReadStatus::Missing)
        return !fs::exists(fs::symlink_status(dat, ec));
    if (file.Status != SafeFile::ReadStatus::Read) return false;
    const fs::path bak = FindFileNoCase(folder, kBackupName);
    const std::string cleared = AsString(ClearedBytes(AsBytes(file.Bytes), table.Key));
    // Both are ready before either is put in place; the backup first, so that the cleared
    // table is on disk in one of the two files at every moment.
    SafeFile::TReplacement backup(bak, file.Bytes, {false, rename});
    SafeFile::TReplacement rebuilt(dat, cleared, {false, rename});
    if (!backup.Prepared() || !rebuilt.Prepared()) return false;
    // The second commit is only tried once the backup is in place; if the backup fails, the
    // highscore file has not been touched.
    return backup.Commit() == SafeFile::WriteStatus::Written &&
           rebuilt.Commit() == SafeFile::WriteStatus::Written;
}

fs::path FilePath(const fs::path& folder) {
    return FindFileNoCase(folder, kFileName);
}

bool LoadBytes(std::span<const uint8_t> file, THighscoreTable& table) {
    ClearEntries(table);
    Scan scan = ScanRecords(file, table.Key);
    if (!scan.Found) return false;
    // This takes over the stored checksum too; the key stays the same, since it is what the scan
    // matched.
    table = *scan.Found;
    return true;
}

std::vector<TFileWrite> StoreWrites(std::span<const uint8_t> file, THighscoreTable& table) {
    const Scan scan = ScanRecords(file, table.Key);
    table.Checksum = Checksum(table);
    const std::array<uint8_t, kTableSize> record = WriteTable(table);
    std::vector<TFileWrite> writes;
    // A file cut short inside its header gets the header back, so the table lands where
    // every reader looks for it.
    if (!scan.HeaderWhole) writes.push_back({0, {kHeader.begin(), kHeader.end()}});
    // With two other tables ahead of it the record goes to 3 + 2 * 344 = 691. When the scan found
    // the key, Records is the index of that record, which is then overwritten; otherwise the
    // offset lies just behind the last whole record.
    writes.push_back({kHeaderSize + kTableSize * scan.Records, {record.begin(), record.end()}});
    return writes;
}

std::vector<uint8_t> AfterWrites(std::span<const uint8_t> file,
                                 const std::vector<TFileWrite>& writes) {
    std::vector<uint8_t> bytes(file.begin(), file.end());
    for (const TFileWrite& write : writes) {
        // Grows the bytes but never shortens them: a record at 691 in a file of 700 bytes makes it
        // 1035 long and covers the nine trailing bytes.
        bytes.resize(std::max(bytes.size(), write.Offset + write.Bytes.size()));
        std::copy(write.Bytes.begin(), write.Bytes.end(), bytes.begin() + write.Offset);
    }
    return bytes;
}

std::vector<uint8_t> ClearedBytes(std::span<const uint8_t> file, int16_t key) {
    const bool headerWhole = file.size() >= kHeaderSize;
    const uint8_t* header = headerWhole ? file.data() : kHeader.data();
    std::vector<uint8_t> cleared(header, header + kHeaderSize);
    // `headerWhole` is tested first, as the subtraction would wrap round on a shorter file. Unlike
    // ScanRecords the loop goes on after a match, so a second record of the key goes too and
    // cannot turn up as the table at the next load.
    for (size_t at = kHeaderSize; headerWhole && file.size() - at >= kTableSize; at += kTableSize)
        if (static_cast<int16_t>(Get16(&file[at])) != key)
            cleared.insert(cleared.end(), file.begin() + at, file.begin() + at + kTableSize);
    return cleared;
}

} // namespace HighscoreFile
