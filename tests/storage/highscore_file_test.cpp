// SPDX-License-Identifier: GPL-3.0-or-later
// The highscore tables and "Highscor.dat": records from hand-made bytes, the ranking of a new
// result, and the file operations checked byte by byte in a temporary folder.
#include "storage/HighscoreFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace HighscoreFile;
using Bytes = std::vector<uint8_t>;

namespace {

// A missing or unreadable file gives an empty vector, the same as an empty file; tests that care
// about the difference also check the folder's names.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opening for output truncates, so the file afterwards holds exactly these bytes and nothing of an
// earlier, longer content.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A table of `key` whose rows hold the given scores, named "A", "B", ... with a date.
THighscoreTable MakeTable(int16_t key, std::vector<int32_t> scores) {
    THighscoreTable table;
    table.Key = key;
    // Takes at most ten scores, one per row of the table. Rows beyond the list keep their default
    // entry, and the checksum is not reckoned here.
    for (size_t i = 0; i < scores.size(); ++i)
        table.Entries[i] = {std::string(1, static_cast<char>('A' + i)), scores[i], 3, 7, 2024};
    return table;
}

// Takes the table by value, so filling in the checksum leaves the caller's copy as it was. The
// result is the record as it should stand in the file.
Bytes Record(THighscoreTable table) {
    table.Checksum = Checksum(table);
    const auto record = WriteTable(table);
    return Bytes(record.begin(), record.end());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The three bytes a newly created file begins with; the records follow directly, so the first one
// starts at offset 3.
const Bytes Header = {0x33, 0x44, 0x0D};
const int16_t KeyA = 12553, KeyB = 6331, KeyC = 18773;

} // namespace

TEST(HighscoreKey, IsReckonedIn16Bits) {
    struct Row {
        const char* Name;
        int32_t Breite, Hoehe, Tiefe, BlockSet;
        int16_t Key;
    };
    // The rows fit 1000 * Tiefe + 110 * side + BlockSet + 1 for pits of equal width and height:
    // 5x5x12 with set 2 gives 12000 + 550 + 3 = 12553. The last one reaches 40001, which as a
    // signed 16-bit number is -25535.
    const Row rows[] = {
        {"largest pit, hard set", 7, 7, 18, 2, 18773},
        {"smallest pit, easy set", 3, 3, 6, 0, 6331},
        {"5x5x12 hard", 5, 5, 12, 2, 12553},
        {"beyond 32767 wraps", 0, 0, 40, 0, static_cast<int16_t>(40001 - 65536)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(TableKey(row.Breite, row.Hoehe, row.Tiefe, row.BlockSet), row.Key);
    }
}

// The sum is each name's length plus its character codes plus the score, kept to the low 16 bits.
// Dates do not enter it, so a changed date alone leaves the checksum as it was.
TEST(HighscoreChecksum, SumsNameLengthsCharacterCodesAndScoresInUnsigned16Bits) {
    struct Row {
        const char* Name;
        THighscoreTable Table;
        uint16_t Checksum;
    };
    THighscoreTable named = MakeTable(KeyA, {});
    named.Row(1) = {"Ab", 1000, 3, 7, 2024};
    named.Row(2) = {"\xE4", 0, 9, 9, 1999}; // ä counts 228, not a negative char
    THighscoreTable huge = MakeTable(KeyA, {});
    for (auto& entry : huge.Entries) entry.Score = 0x7FFFFFFF; // a signed sum would overflow
    THighscoreTable negative = MakeTable(KeyA, {});
    negative.Row(1).Score = -1;
    THighscoreTable longName = MakeTable(KeyA, {});
    longName.Row(1).Name = std::string(30, 'a');
    // The named table adds up to 1394. Ten times 0x7FFFFFFF is ten times -1 in the low 16 bits,
    // hence 0xFFF6. A name of 30 letters counts as its first 25, giving 25 + 25 * 97 = 2450.
    const Row rows[] = {
        {"empty table", MakeTable(KeyA, {}), 0},
        {"names and scores, dates ignored", named, 2 + 65 + 98 + 1000 + 1 + 228},
        {"ten largest scores", huge, 0xFFF6},
        {"negative score", negative, 0xFFFF},
        {"name longer than 25 counts 25", longName, 25 + 25 * 97},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Checksum(row.Table), row.Checksum);
    }
}

TEST(HighscoreRecord, ReadsEveryFieldFromHandMadeBytesAndWritesThemBack) {
    // The record is 344 bytes: key and checksum of two bytes each, then ten rows of 34. Within a
    // row the name length is at 0, the name at 1 to 25, the score at 26, day and month at 30 and
    // 31 and the year at 32. Numbers have their low byte first, so 0x09, 0x31 is 0x3109 or 12553.
    Bytes bytes(kTableSize, 0);
    bytes[0] = 0x09, bytes[1] = 0x31; // key 12553
    bytes[2] = 0x34, bytes[3] = 0x12; // checksum 0x1234, whatever the rows hold
    uint8_t* row1 = &bytes[4];
    row1[0] = 4;
    std::copy_n("Anna", 4, row1 + 1);
    row1[5] = 'x';                                                // stale byte after the name
    row1[26] = 0xD2, row1[27] = 0x04;                             // score 1234
    row1[30] = 3, row1[31] = 7, row1[32] = 0xE8, row1[33] = 0x07; // 03.07.2024
    // The last row starts at 4 + 9 * 34 = 310, so a wrong row size or count would show here even
    // if row 1 reads well.
    uint8_t* row10 = &bytes[4 + 9 * kEntrySize];
    row10[0] = 1, row10[1] = 0xFC;                                          // "ü" in Windows-1252
    row10[26] = 0xFF, row10[27] = 0xFF, row10[28] = 0xFF, row10[29] = 0xFF; // -1

    const THighscoreTable table =
        ReadTable(std::span<const uint8_t, kTableSize>(bytes.data(), kTableSize));
    EXPECT_EQ(table.Key, 12553);
    EXPECT_EQ(table.Checksum, 0x1234);
    EXPECT_EQ(table.Row(1), (THighscoreEntry{"Anna", 1234, 3, 7, 2024}));
    EXPECT_EQ(table.Row(10), (THighscoreEntry{"\xFC", -1, 0, 0, 0}));
    for (int r = 2; r <= 9; ++r) EXPECT_EQ(table.Row(r), THighscoreEntry{}) << "row " << r;

    // The stored checksum is expected back as 0x1234: writing a table copies that field and does
    // not reckon it anew, which is why Record sets it first.
    Bytes expected = bytes;
    expected[4 + 5] = 0; // bytes after a name are written as zeros
    const auto written = WriteTable(table);
    EXPECT_EQ(Bytes(written.begin(), written.end()), expected);
}

// A length byte of 200 would reach far past the row, so it is cut to the 25 bytes a name has room
// for, and the shorter length is what gets written back.
TEST(HighscoreRecord, NameLengthAbove25ReadsAs25ForNameAndChecksum) {
    Bytes bytes(kTableSize, 0);
    bytes[4] = 200;
    // Fills the whole 34-byte row after its length. The name takes a to y, and the letters from z
    // on land in the score and date, so a name read one byte too long would show.
    for (size_t i = 0; i < 33; ++i) bytes[5 + i] = static_cast<uint8_t>('a' + i % 26);
    const THighscoreTable table =
        ReadTable(std::span<const uint8_t, kTableSize>(bytes.data(), kTableSize));
    EXPECT_EQ(table.Row(1).Name, "abcdefghijklmnopqrstuvwxy");
    uint32_t sum = 25;
    for (char c : table.Row(1).Name) sum += static_cast<uint8_t>(c);
    // The score bytes hold letters as well, so the score is not zero and has to be part of the
    // expected sum.
    sum += static_cast<uint32_t>(table.Row(1).Score);
    EXPECT_EQ(Checksum(table), static_cast<uint16_t>(sum));
    EXPECT_EQ(WriteTable(table)[4], 25);
}

// The new 400 goes above both older ones, so it takes row 2 and B, C and D each move down one row.
// The new row has an empty name, left for the caller to fill in.
TEST(HighscoreRanking, NewResultTakesItsRowAndTiesGoToTheNewResult) {
    THighscoreTable table = MakeTable(KeyA, {500, 400, 400, 300});
    EXPECT_EQ(InsertResult(table, 400, 1, 2, 2025), 2);
    EXPECT_EQ(table.Row(1).Name, "A");
    EXPECT_EQ(table.Row(2), (THighscoreEntry{"", 400, 1, 2, 2025}));
    EXPECT_EQ(table.Row(3).Name, "B");
    EXPECT_EQ(table.Row(4).Name, "C");
    EXPECT_EQ(table.Row(5), (THighscoreEntry{"D", 300, 3, 7, 2024}));
    EXPECT_EQ(table.Row(6), THighscoreEntry{});
}

// A return of 0 means the result did not place and the table is untouched. At 100 it equals row 10
// and replaces it; the old last entry drops out and the nine rows above stay put.
TEST(HighscoreRanking, FullTableTakesATieWithRow10AndRefusesOnePointLess) {
    const THighscoreTable full =
        MakeTable(KeyA, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    THighscoreTable table = full;
    EXPECT_EQ(InsertResult(table, 99, 1, 1, 2025), 0);
    EXPECT_EQ(table, full);
    EXPECT_EQ(InsertResult(table, 100, 1, 1, 2025), 10);
    EXPECT_EQ(table.Row(10), (THighscoreEntry{"", 100, 1, 1, 2025}));
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(table.Row(r), full.Row(r)) << "row " << r;
}

// Empty rows score 0, so a result of 0 ties with the first of them, and a tie goes to the new
// result.
TEST(HighscoreRanking, ZeroEntersAnEmptyTableAtRow1) {
    THighscoreTable table = MakeTable(KeyA, {});
    EXPECT_EQ(InsertResult(table, 0, 5, 6, 2025), 1);
    EXPECT_EQ(table.Row(1), (THighscoreEntry{"", 0, 5, 6, 2025}));
}

TEST(HighscoreFile, FirstStoreCreatesTheFileAndLaterStoresWriteInPlace) {
    TempFolder dir;
    THighscoreTable a = MakeTable(KeyA, {700});
    ASSERT_EQ(Store(dir.Path, a), StoreResult::Created);
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), Concat({Header, Record(a)}));
    // Store fills in the checksum of the table it is given, so the caller's copy matches the file
    // afterwards.
    EXPECT_EQ(a.Checksum, Checksum(a));

    THighscoreTable b = MakeTable(KeyB, {50, 40});
    ASSERT_EQ(Store(dir.Path, b), StoreResult::Written);
    // The header and two whole records: 3 + 2 * 344 = 691 bytes.
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat").size(), 691u);

    // A is the first record with B behind it, so writing A again must neither move nor cut B.
    a.Row(2) = {"Zweite", 600, 4, 8, 2025};
    ASSERT_EQ(Store(dir.Path, a), StoreResult::Written);
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), Concat({Header, Record(a), Record(b)}));

    // Only the key is set before a Load; it selects the record, and the rows and checksum come
    // from the file.
    THighscoreTable loaded;
    loaded.Key = KeyA;
    EXPECT_TRUE(Load(dir.Path, loaded));
    EXPECT_EQ(loaded, a);
}

TEST(HighscoreFile, LoadEmptiesTheRowsWhenThereIsNoTableForTheKey) {
    TempFolder dir;
    struct Row {
        const char* Name;
        std::optional<Bytes> File;
    };
    const Bytes wholeA = Record(MakeTable(KeyA, {5}));
    // The last row holds 343 of the record's 344 bytes. Its key is complete and matches, yet a
    // record that is not whole does not count as a table.
    const Row rows[] = {
        {"no file", std::nullopt},
        {"empty file", Bytes{}},
        {"only other tables", Concat({Header, Record(MakeTable(KeyB, {5}))})},
        {"key only in a partial record", Concat({Header, Bytes(wholeA.begin(), wholeA.end() - 1)})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        fs::remove(dir / "Highscor.dat");
        if (row.File) WriteBytes(dir / "Highscor.dat", *row.File);
        // The table starts with scores in it, so the test sees that a failed Load clears old rows
        // while keeping the key. Otherwise one pit's scores could be shown for another.
        THighscoreTable table = MakeTable(KeyA, {900, 800});
        EXPECT_FALSE(Load(dir.Path, table));
        EXPECT_EQ(table, MakeTable(KeyA, {}));
    }
}

TEST(HighscoreFile, TableWithAWrongChecksumLoadsLikeAnyOther) {
    TempFolder dir;
    THighscoreTable stored = MakeTable(KeyA, {300, 200});
    Bytes record = Record(stored);
    // Byte 2 is the low half of the checksum, so this changes that field and leaves the key and
    // rows intact.
    record[2] ^= 0xFF;
    WriteBytes(dir / "Highscor.dat", Concat({Header, record}));
    THighscoreTable table;
    table.Key = KeyA;
    ASSERT_TRUE(Load(dir.Path, table));
    EXPECT_EQ(table.Entries, stored.Entries);
    // The wrong value is handed on as it stood in the file, neither corrected nor taken as a
    // reason to refuse the table.
    EXPECT_EQ(table.Checksum, static_cast<uint16_t>(Checksum(stored) ^ 0xFF));
}

// On a file system that tells capitals apart, a plain open of "Highscor.dat" would miss this file,
// and a store would then make a second one beside it. The check of the names rules that out.
TEST(HighscoreFile, FileNamedInCapitalsIsReadAndWrittenInPlace) {
    TempFolder dir;
    const THighscoreTable b = MakeTable(KeyB, {10});
    WriteBytes(dir / "HIGHSCOR.DAT", Concat({Header, Record(b)}));
    THighscoreTable a = MakeTable(KeyA, {20});
    EXPECT_EQ(Store(dir.Path, a), StoreResult::Written);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"HIGHSCOR.DAT"});
    EXPECT_EQ(ReadBytes(dir / "HIGHSCOR.DAT"), Concat({Header, Record(b), Record(a)}));
}

TEST(HighscoreFile, StoreAppendsOverATrailingPartialRecordSoLoadFindsTheTable) {
    TempFolder dir;
    const THighscoreTable b = MakeTable(KeyB, {10});
    // The tail is shorter than a record, so the 344 bytes written over it cover it completely.
    // Appending after it instead would shift the new record off the 344-byte grid on which tables
    // are found.
    const Bytes partial(100, 0x5A);
    WriteBytes(dir / "Highscor.dat", Concat({Header, Record(b), partial}));
    THighscoreTable a = MakeTable(KeyA, {20});
    EXPECT_EQ(Store(dir.Path, a), StoreResult::Written);
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), Concat({Header, Record(b), Record(a)}));
    // A second game of the same pit replaces its record instead of appending again.
    a.Row(1).Score = 30;
    EXPECT_EQ(Store(dir.Path, a), StoreResult::Written);
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), Concat({Header, Record(b), Record(a)}));
    THighscoreTable loaded;
    loaded.Key = KeyA;
    ASSERT_TRUE(Load(dir.Path, loaded));
    EXPECT_EQ(loaded.Row(1).Score, 30);
}

// The file exists, so the result is Written and not Created, though the header has to be written
// again. Without it the first record would not start at offset 3.
TEST(HighscoreFile, FileCutShortInsideItsHeaderGetsTheHeaderBack) {
    TempFolder dir;
    for (const Bytes& start : {Bytes{}, Bytes{0x33, 0x44}}) {
        SCOPED_TRACE(start.size());
        WriteBytes(dir / "Highscor.dat", start);
        THighscoreTable a = MakeTable(KeyA, {20});
        EXPECT_EQ(Store(dir.Path, a), StoreResult::Written);
        EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), Concat({Header, Record(a)}));
    }
}

TEST(HighscoreFile, CreateMakesTheMissingDataFolderAndNeverCutsAnExistingFile) {
    TempFolder dir;
    THighscoreTable a = MakeTable(KeyA, {20});
    EXPECT_EQ(Store(dir.Path / "3dkavorn", a), StoreResult::Created);
    EXPECT_EQ(ReadBytes(dir.Path / "3dkavorn" / "Highscor.dat"), Concat({Header, Record(a)}));
    // A file that cannot be opened for writing (here a folder of that name) is no reason to
    // make a new one, and the failure is no success.
    fs::create_directories(dir / "Highscor.dat" / "inside");
    EXPECT_EQ(Store(dir.Path, a), StoreResult::Failed);
    // Called directly, because Store may give up before it gets this far; creating has to refuse a
    // name already taken on its own account.
    EXPECT_EQ(CreateFile(dir.Path, a), StoreResult::Failed);
    EXPECT_TRUE(fs::is_directory(dir / "Highscor.dat" / "inside"));
}

namespace {
// Three tables behind an unusual header, which a clear must copy rather than rewrite.
struct ClearFixture {
    const Bytes OddHeader = {'X', 'Y', 'Z'};
    const Bytes A = Record(MakeTable(KeyA, {100}));
    const Bytes B = Record(MakeTable(KeyB, {200, 150}));
    const Bytes C = Record(MakeTable(KeyC, {300}));
    Bytes Whole() const { return Concat({OddHeader, A, B, C}); }
};
} // namespace

TEST(HighscoreClear, RemovesOnlyTheTableAndKeepsTheOldFileAsBackupTwiceInARow) {
    TempFolder dir;
    ClearFixture f;
    // The ten extra bytes are a partial record. The rebuilt file drops them, while the backup, a
    // full copy of the old file, keeps them.
    WriteBytes(dir / "Highscor.dat", Concat({f.Whole(), Bytes(10, 0x77)}));
    THighscoreTable table = MakeTable(KeyB, {200, 150});
    EXPECT_TRUE(Clear(dir.Path, table));
    EXPECT_EQ(table, MakeTable(KeyB, {}));
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), Concat({f.OddHeader, f.A, f.C}));
    EXPECT_EQ(ReadBytes(dir / "Highscor.Bak"), Concat({f.Whole(), Bytes(10, 0x77)}));

    // By now the file has no table for KeyB, yet the clear succeeds. It puts the file's present
    // content in the backup, so the copy from the first clear, with B in it, is gone.
    EXPECT_TRUE(Clear(dir.Path, table));
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), Concat({f.OddHeader, f.A, f.C}));
    EXPECT_EQ(ReadBytes(dir / "Highscor.Bak"), Concat({f.OddHeader, f.A, f.C}));
    // Any working file used on the way must be gone by the end.
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"Highscor.Bak", "Highscor.dat"}));
}

TEST(HighscoreClear, WithoutAFileLeavesNoFile) {
    TempFolder dir;
    THighscoreTable table = MakeTable(KeyA, {5});
    EXPECT_TRUE(Clear(dir.Path, table)) << "no file, nothing to fail";
    EXPECT_EQ(table, MakeTable(KeyA, {}));
    EXPECT_TRUE(dir.Names().empty());
}

// A failure to open must not pass for "no file", or the player would be told that the scores were
// cleared while they are still there.
TEST(HighscoreClear, AFileThatCannotBeOpenedIsAFailureNotAMissingFile) {
    TempFolder dir;
    fs::create_directories(dir / "Highscor.dat" / "inside");
    THighscoreTable table = MakeTable(KeyA, {5});
    EXPECT_FALSE(Clear(dir.Path, table));
    EXPECT_TRUE(fs::is_directory(dir / "Highscor.dat" / "inside"));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"Highscor.dat"});
}

// Each row spoils one step of a clear. Whatever step that is, Clear must report failure, the
// scores must keep their bytes and no working file may stay behind.
TEST(HighscoreClear, AnyFailedStepLeavesEveryFileAsItWas) {
    struct Row {
        const char* Name;
        std::function<void(const TempFolder&)> Break;
        RenameFunction Rename;
        std::set<std::string> Extra; // what the breaking made, still there afterwards
    };
    // Gives a rename that fails for one target name and does real work for the others, so a single
    // step can be made to fail. The pointer is captured by value and the names passed are
    // literals, so it stays valid in the returned function.
    auto failRenameTo = [](const char* target) -> RenameFunction {
        return [target](const fs::path& from, const fs::path& to) {
            if (to.filename() == target) return false;
            fs::rename(from, to);
            return true;
        };
    };
    auto none = [](const TempFolder&) {};
    // On POSIX systems a rename needs write permission on the folder, not on the file it replaces.
    // A read-only file or backup would therefore not stop the renames, and Clear has to notice it
    // in another way.
    const Row rows[] = {
        {"backup cannot be deleted (a folder)",
         [](const TempFolder& d) {
             fs::remove(d / "Highscor.Bak");
             fs::create_directories(d / "Highscor.Bak" / "inside");
         },
         nullptr,
         {}},
        {"backup cannot be opened (a broken link)",
         [](const TempFolder& d) {
             fs::remove(d / "Highscor.Bak");
             // A name that exists but leads nowhere: a test that follows links reports no file,
             // although the name is taken.
             fs::create_symlink("nowhere", d / "Highscor.Bak");
         },
         nullptr,
         {}},
        {"rename of the backup fails", none, failRenameTo("Highscor.Bak"), {}},
        {"the file may not be written over (read-only), after the backup was made ready",
         [](const TempFolder& d) { fs::permissions(d / "Highscor.dat", fs::perms::owner_read); },
         nullptr,
         {}},
        {"the backup may not be written over (read-only)",
         [](const TempFolder& d) { fs::permissions(d / "Highscor.Bak", fs::perms::owner_read); },
         nullptr,
         {}},
        {"the folder takes no new file (read-only)",
         [](const TempFolder& d) {
             // Read and execute still let existing files be found and opened, so only the making,
             // renaming and removing of names fails.
             fs::permissions(d.Path, fs::perms::owner_read | fs::perms::owner_exec);
         },
         nullptr,
         {}},
    };
    ClearFixture f;
    const Bytes oldBackup = {1, 2, 3, 4};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TempFolder dir;
        WriteBytes(dir / "Highscor.dat", f.Whole());
        WriteBytes(dir / "Highscor.Bak", oldBackup);
        row.Break(dir);
        // Asked after the breaking and before the clear. For the folder and the broken link it is
        // false, as those have no old bytes to compare.
        const bool backupIsFile = fs::is_regular_file(dir / "Highscor.Bak");
        THighscoreTable table = MakeTable(KeyB, {200, 150});
        EXPECT_FALSE(Clear(dir.Path, table, row.Rename));
        EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), f.Whole());
        if (backupIsFile) {
            EXPECT_EQ(ReadBytes(dir / "Highscor.Bak"), oldBackup);
        }
        std::set<std::string> expected = {"Highscor.Bak", "Highscor.dat"};
        expected.insert(row.Extra.begin(), row.Extra.end());
        EXPECT_EQ(dir.Names(), expected);
    }
}

// The file is replaced last, after the backup has been put in place. When that last step fails,
// both names hold the full old content, so no table is lost and the clear can be tried again.
TEST(HighscoreClear, FailedRenameOfTheNewFileKeepsTheFileAndABackupOfIt) {
    TempFolder dir;
    ClearFixture f;
    WriteBytes(dir / "Highscor.dat", f.Whole());
    THighscoreTable table = MakeTable(KeyB, {});
    EXPECT_FALSE(Clear(dir.Path, table, [](const fs::path& from, const fs::path& to) {
        if (to.filename() == "Highscor.dat") return false;
        fs::rename(from, to);
        return true;
    }));
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), f.Whole());
    EXPECT_EQ(ReadBytes(dir / "Highscor.Bak"), f.Whole());
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"Highscor.Bak", "Highscor.dat"}));
}

// The backup's permission is respected as the player's wish to keep it: the clear stops before
// either file changes, although a rename could have replaced the backup.
TEST(HighscoreClear, ReadOnlyBackupStopsTheClear) {
    TempFolder dir;
    ClearFixture f;
    WriteBytes(dir / "Highscor.dat", f.Whole());
    WriteBytes(dir / "Highscor.Bak", {9, 8, 7});
    fs::permissions(dir / "Highscor.Bak", fs::perms::owner_read);
    THighscoreTable table = MakeTable(KeyB, {});
    EXPECT_FALSE(Clear(dir.Path, table));
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), f.Whole());
    EXPECT_EQ(ReadBytes(dir / "Highscor.Bak"), (Bytes{9, 8, 7}));
}

TEST(HighscoreFile, EveryOperationClosesItsFiles) {
    auto openFiles = [] {
        // Counts the process's open descriptors through Linux's /proc. The iterator's own
        // descriptor is counted in both calls, so it cancels out in the comparison.
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    TempFolder dir;
    // The calls below go through success, absence and failure in turn, since an early return is
    // where a file is most easily left open. Their results are checked in other tests.
    const auto before = openFiles();
    THighscoreTable a = MakeTable(KeyA, {20});
    THighscoreTable b = MakeTable(KeyB, {10});
    Load(dir.Path, a);  // no file
    Store(dir.Path, a); // created
    Store(dir.Path, b); // appended
    Load(dir.Path, b);  // found
    Clear(dir.Path, a); // rebuilt
    fs::permissions(dir / "Highscor.dat", fs::perms::owner_read);
    Clear(dir.Path, b); // stopped half-way, the backup made ready
    fs::remove_all(dir.Path);
    // The name is now a folder, so the store fails on opening.
    fs::create_directories(dir / "Highscor.dat" / "inside");
    Store(dir.Path, a); // failed
    EXPECT_EQ(openFiles(), before);
}

// The fuzz target checks the byte functions in memory; here the file operations are seen to
// write exactly what those decide, and Load to write nothing.
TEST(HighscoreFile, FileOperationsWriteWhatTheByteFunctionsDecide) {
    const Bytes a = Record(MakeTable(KeyA, {100})), b = Record(MakeTable(KeyB, {200, 150}));
    const struct {
        const char* Name;
        Bytes File;
        int16_t Key;
    } rows[] = {
        {"empty file", {}, KeyA},
        {"cut inside the header", {0x33, 0x44}, KeyA},
        {"the key's table", Concat({Header, a, b}), KeyB},
        {"another key", Concat({Header, a}), KeyC},
        {"trailing partial record", Concat({Header, a, Bytes(b.begin(), b.begin() + 50)}), KeyB},
        {"the key twice", Concat({Header, b, a, b}), KeyB},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TempFolder dir;
        WriteBytes(dir / "Highscor.dat", row.File);
        // Both tables start with the same score in them, so a row that only one of the two paths
        // clears would show as a difference.
        THighscoreTable fromFile = MakeTable(row.Key, {1}), fromBytes = MakeTable(row.Key, {1});
        EXPECT_EQ(Load(dir.Path, fromFile), LoadBytes(row.File, fromBytes));
        EXPECT_EQ(fromFile, fromBytes);
        EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), row.File);

        // 500 beats every score in these files, so it enters at row 1 and the table to be stored
        // differs from the one just read.
        InsertResult(fromFile, 500, 1, 2, 2026);
        // Copied before Store runs, so the file path and the byte path begin with the same table;
        // afterwards both must also agree on what they did to it.
        THighscoreTable stored = fromFile;
        ASSERT_EQ(Store(dir.Path, fromFile), StoreResult::Written);
        const Bytes after = AfterWrites(row.File, StoreWrites(row.File, stored));
        EXPECT_EQ(fromFile, stored);
        EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), after);

        // Works on the file that Store left, so the expected bytes and the backup are both taken
        // from "after", not from the row's first content.
        Clear(dir.Path, fromFile);
        EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), ClearedBytes(after, row.Key));
        EXPECT_EQ(ReadBytes(dir / "Highscor.Bak"), after);
        EXPECT_EQ(dir.Names(), (std::set<std::string>{"Highscor.Bak", "Highscor.dat"}));
    }
}
