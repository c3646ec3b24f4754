// The highscore file "Highscor.dat": the fuzzed bytes but the last five are the file; of those
// five, the first four are the score of a new result and the last picks the table (one of the
// file's records, or a pit configuration). On that file: Load, Enter (the table insert),
// Store, Load again, Clear, Load again.
// Checks: names read are at most 25 bytes and the table found is the first record of its key;
// Load writes nothing; the insert moves the rows as the ranking says; Store replaces exactly
// the record of its table (or appends it after the whole records) and keeps the header, so no
// table of another configuration changes; the stored table loads back as it was; Clear keeps
// the whole old file as the backup and every other table in its order, and leaves nothing
// else behind.
#include "FuzzSupport.h"

#include "storage/HighscoreFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

using namespace HighscoreFile;

namespace {
constexpr size_t ParameterBytes = 5;

int16_t KeyAt(const std::string& file, size_t record) {
    const size_t at = kHeaderSize + record * kTableSize;
    return static_cast<int16_t>(static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1])
                                                                     << 8);
}

size_t WholeRecords(const std::string& file) {
    return file.size() < kHeaderSize ? 0 : (file.size() - kHeaderSize) / kTableSize;
}

std::optional<size_t> FirstRecordOf(const std::string& file, int16_t key) {
    for (size_t r = 0; r < WholeRecords(file); ++r)
        if (KeyAt(file, r) == key) return r;
    return std::nullopt;
}

std::string RecordBytes(const THighscoreTable& table) {
    const auto record = WriteTable(table);
    return std::string(reinterpret_cast<const char*>(record.data()), record.size());
}

THighscoreTable TableAt(const std::string& file, size_t record) {
    const auto* p =
        reinterpret_cast<const uint8_t*>(file.data() + kHeaderSize + record * kTableSize);
    return ReadTable(std::span<const uint8_t, kTableSize>(p, kTableSize));
}

std::set<std::string> Names(const FuzzFolder& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
        names.insert(entry.path().filename().string());
    return names;
}

// `file` is what the folder's file holds.
void CheckLoad(const FuzzFolder& folder, const std::string& file, int16_t key,
               THighscoreTable& table) {
    table.Key = key;
    const bool found = Load(folder.Path, table);
    const std::optional<size_t> record = FirstRecordOf(file, key);
    FUZZ_REQUIRE(found == record.has_value());
    FUZZ_REQUIRE(table.Key == key);
    if (found) {
        FUZZ_REQUIRE(table == TableAt(file, *record));
    } else {
        for (const THighscoreEntry& entry : table.Entries) FUZZ_REQUIRE(entry == THighscoreEntry{});
    }
    for (const THighscoreEntry& entry : table.Entries)
        FUZZ_REQUIRE(entry.Name.size() <= kMaxNameLength);
    FUZZ_REQUIRE(ReadFileBytes(folder / kFileName) == file);
}

void CheckEnter(THighscoreTable& table, int32_t score) {
    const THighscoreTable before = table;
    const int row = InsertResult(table, score, 15, 12, 2026);
    FUZZ_REQUIRE(row >= 0 && row <= 10);
    if (row == 0) {
        FUZZ_REQUIRE(table == before);
        for (int r = 1; r <= 10; ++r) FUZZ_REQUIRE(score < before.Row(r).Score);
        return;
    }
    FUZZ_REQUIRE(table.Row(row) == (THighscoreEntry{"", score, 15, 12, 2026}));
    for (int r = 1; r < row; ++r) {
        FUZZ_REQUIRE(table.Row(r) == before.Row(r));
        FUZZ_REQUIRE(score < before.Row(r).Score);
    }
    FUZZ_REQUIRE(score >= before.Row(row).Score);
    for (int r = row + 1; r <= 10; ++r) FUZZ_REQUIRE(table.Row(r) == before.Row(r - 1));
}

// Returns what the file holds afterwards.
std::string CheckStore(const FuzzFolder& folder, const std::string& file, THighscoreTable& table) {
    FUZZ_REQUIRE(Store(folder.Path, table) == StoreResult::Written);
    FUZZ_REQUIRE(table.Checksum == Checksum(table));

    std::string expected;
    if (const auto record = FirstRecordOf(file, table.Key)) {
        expected = file;
        expected.replace(kHeaderSize + *record * kTableSize, kTableSize, RecordBytes(table));
    } else {
        const std::string header = file.size() >= kHeaderSize
                                       ? file.substr(0, kHeaderSize)
                                       : std::string(kHeader.begin(), kHeader.end());
        expected =
            header +
            file.substr(std::min(file.size(), kHeaderSize), WholeRecords(file) * kTableSize) +
            RecordBytes(table);
    }
    FUZZ_REQUIRE(ReadFileBytes(folder / kFileName) == expected);

    THighscoreTable back;
    back.Key = table.Key;
    FUZZ_REQUIRE(Load(folder.Path, back));
    FUZZ_REQUIRE(back == table);
    return expected;
}

void CheckClear(const FuzzFolder& folder, const std::string& file, THighscoreTable& table) {
    const THighscoreTable before = table;
    Clear(folder.Path, table);
    FUZZ_REQUIRE(table.Key == before.Key && table.Checksum == before.Checksum);
    for (const THighscoreEntry& entry : table.Entries) FUZZ_REQUIRE(entry == THighscoreEntry{});

    std::string expected = file.substr(0, kHeaderSize);
    for (size_t r = 0; r < WholeRecords(file); ++r)
        if (KeyAt(file, r) != table.Key)
            expected += file.substr(kHeaderSize + r * kTableSize, kTableSize);
    FUZZ_REQUIRE(ReadFileBytes(folder / kFileName) == expected);
    FUZZ_REQUIRE(ReadFileBytes(folder / kBackupName) == file);
    FUZZ_REQUIRE(Names(folder) == (std::set<std::string>{kFileName, kBackupName}));

    THighscoreTable after;
    after.Key = table.Key;
    FUZZ_REQUIRE(!Load(folder.Path, after));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder("highscore");
    folder.Empty();
    const size_t fileSize = size >= ParameterBytes ? size - ParameterBytes : size;
    const std::string file(reinterpret_cast<const char*>(data), fileSize);
    uint32_t score = 0;
    uint8_t pick = 0;
    if (size >= ParameterBytes) {
        std::memcpy(&score, data + fileSize, sizeof score);
        pick = data[fileSize + 4];
    }
    WriteFileBytes(folder / kFileName, file);

    // Most picks name a table of the file; the others a configuration it may lack.
    const size_t records = WholeRecords(file);
    const int16_t key = records > 0 && pick < 192
                            ? KeyAt(file, pick % records)
                            : TableKey(3 + pick % 5, 3 + pick / 5 % 5, 6 + pick % 13, pick % 3);

    THighscoreTable table;
    CheckLoad(folder, file, key, table);
    CheckEnter(table, static_cast<int32_t>(score));
    const std::string stored = CheckStore(folder, file, table);
    CheckClear(folder, stored, table);
    return 0;
}
