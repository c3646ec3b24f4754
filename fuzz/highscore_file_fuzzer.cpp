// SPDX-License-Identifier: GPL-3.0-or-later
// The highscore file "Highscor.dat", in memory: the fuzzed bytes but the last five are the
// file; of those five, the first four are the score of a new result and the last picks the
// table (one of the file's records, or a pit configuration). On those bytes: Load, Enter (the
// table insert), Store, Load again, Clear, Load again, each by the byte functions that the
// file operations go by (the file operations' own tests see them write what these decide).
// Checks: names read are at most 25 bytes and the table found is the first record of its key;
// the insert moves the rows as the ranking says; Store replaces exactly the record of its
// table (or appends it after the whole records) and keeps the header, so no table of another
// configuration changes; the stored table loads back as it was; Clear keeps every other table
// in its order and empties the rows but keeps key and checksum.
#include "FuzzSupport.h"

#include "storage/HighscoreFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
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

std::span<const uint8_t> Span(const std::string& file) {
    return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

std::string String(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void CheckLoad(const std::string& file, int16_t key, THighscoreTable& table) {
    table.Key = key;
    const bool found = LoadBytes(Span(file), table);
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
std::string CheckStore(const std::string& file, THighscoreTable& table) {
    const std::vector<TFileWrite> writes = StoreWrites(Span(file), table);
    FUZZ_REQUIRE(table.Checksum == Checksum(table));
    size_t size = file.size(); // no write leaves a gap
    for (const TFileWrite& write : writes) {
        FUZZ_REQUIRE(write.Offset <= size);
        size = std::max(size, write.Offset + write.Bytes.size());
    }
    const std::string stored = String(AfterWrites(Span(file), writes));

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
    FUZZ_REQUIRE(stored == expected);

    THighscoreTable back;
    back.Key = table.Key;
    FUZZ_REQUIRE(LoadBytes(Span(stored), back));
    FUZZ_REQUIRE(back == table);
    return stored;
}

void CheckClear(const std::string& file, THighscoreTable& table) {
    const THighscoreTable before = table;
    ClearEntries(table);
    FUZZ_REQUIRE(table.Key == before.Key && table.Checksum == before.Checksum);
    for (const THighscoreEntry& entry : table.Entries) FUZZ_REQUIRE(entry == THighscoreEntry{});

    std::string expected = file.substr(0, kHeaderSize);
    for (size_t r = 0; r < WholeRecords(file); ++r)
        if (KeyAt(file, r) != table.Key)
            expected += file.substr(kHeaderSize + r * kTableSize, kTableSize);
    const std::string cleared = String(ClearedBytes(Span(file), table.Key));
    FUZZ_REQUIRE(cleared == expected);

    THighscoreTable after;
    after.Key = table.Key;
    FUZZ_REQUIRE(!LoadBytes(Span(cleared), after));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t fileSize = size >= ParameterBytes ? size - ParameterBytes : size;
    const std::string file(reinterpret_cast<const char*>(data), fileSize);
    uint32_t score = 0;
    uint8_t pick = 0;
    if (size >= ParameterBytes) {
        std::memcpy(&score, data + fileSize, sizeof score);
        pick = data[fileSize + 4];
    }

    // Most picks name a table of the file; the others a configuration it may lack.
    const size_t records = WholeRecords(file);
    const int16_t key = records > 0 && pick < 192
                            ? KeyAt(file, pick % records)
                            : TableKey(3 + pick % 5, 3 + pick / 5 % 5, 6 + pick % 13, pick % 3);

    THighscoreTable table;
    CheckLoad(file, key, table);
    CheckEnter(table, static_cast<int32_t>(score));
    const std::string stored = CheckStore(file, table);
    CheckClear(stored, table);
    return 0;
}
