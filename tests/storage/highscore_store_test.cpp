// SPDX-License-Identifier: GPL-3.0-or-later
// The keeper of the highscore table against "Highscor.dat" as other games and the player's
// disk leave it: a read-only file, a store of another game between load and store, files that
// are no regular file or far too large, a kill before the rename, and the result that is on
// disk from the end of the game on, its name following.
#include "storage/HighscoreStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace HighscoreFile;
using Bytes = std::string;

namespace {

// A file that is missing or cannot be opened gives an empty string, because the stream iterator is
// at its end from the start. A comparison with FileOf then fails on the bytes and not with an
// exception.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The key SelectTable has to arrive at for the arguments 5, 5, 12, 2 that Keeper passes. OnDisk
// looks tables up by it, so if the two disagree, the rows a keeper stored are not found again.
const int16_t Key5x5x12Hard = 12553;

// Rows go in from the top in the order given, without sorting, so the caller lists them from the
// highest score down. The fixed date of 2023 differs from the 2026 of Row and Keeper::Result,
// which lets a comparison tell rows that were there before from rows stored during the test.
// Entries counts from 0, Row(n) from 1.
THighscoreTable MakeTable(int16_t key, std::vector<std::pair<std::string, int32_t>> rows) {
    THighscoreTable table;
    table.Key = key;
    for (size_t i = 0; i < rows.size(); ++i)
        table.Entries[i] = {rows[i].first, rows[i].second, 1, 2, 2023};
    return table;
}

// Builds the exact bytes a store should leave: the three bytes "3D\r", then one record for each
// table in the order given. With one table that makes 347 bytes, 3 for the start and 344 for the
// record. Tests compare whole files with it, so a changed date, order or checksum shows up as well
// as a changed score.
Bytes FileOf(std::initializer_list<THighscoreTable> tables) {
    Bytes bytes = "3D\r";
    for (THighscoreTable table : tables) {
        // MakeTable leaves the checksum unset, so it has to be filled in before WriteTable turns
        // the table into bytes. The loop works on a copy, since the elements of an initializer
        // list are const.
        table.Checksum = Checksum(table);
        const auto record = WriteTable(table);
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

// Reads the table afresh from the folder, past the memory of any keeper, so a test sees what
// another game would load. The key must be set before Load, which searches by it. The outcome of
// Load is not looked at: a failed read shows as rows that do not match.
THighscoreTable OnDisk(const fs::path& folder, int16_t key = Key5x5x12Hard) {
    THighscoreTable table;
    table.Key = key;
    Load(folder, table);
    return table;
}

// A keeper of the 5x5x12 table of the hard set in `folder`, loaded.
struct Keeper : THighscoreStore {
    // The table is selected before it is loaded, because Load takes its folder and key from that
    // choice. What Load returns is dropped here; the test of odd files uses a plain
    // THighscoreStore to see it.
    explicit Keeper(const fs::path& folder) {
        SelectTable(folder, 5, 5, 12, 2);
        Load();
    }
    // A game's end with `score` on 4 July 2026, and its name.
    THighscoreEntered Result(int32_t score, const std::string& name) {
        // The returned value tells how the write of the score went. The outcome of Name is
        // dropped, so tests about the naming step call Enter and Name themselves.
        const THighscoreEntered entered = Enter(score, 4, 7, 2026);
        Name(name);
        return entered;
    }
};

// Carries the same date as Keeper::Result, so that one comparison covers name, score and date of a
// stored row.
THighscoreEntry Row(const std::string& name, int32_t score) {
    return {name, score, 4, 7, 2026};
}

const THighscoreTable FiveRows =
    MakeTable(Key5x5x12Hard, {{"Ada", 900}, {"Bo", 800}, {"Cy", 700}, {"Di", 600}, {"Ed", 500}});

} // namespace

TEST(HighscoreStore, AReadOnlyFileShowsItsRowsAndKeepsThemWhenItBecomesWritable) {
    TempFolder dir;
    const fs::path dat = dir.Write("Highscor.dat", FileOf({FiveRows}));
    // Leaves read permission for everyone and takes write permission from everyone, the owner
    // included.
    fs::permissions(dat, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Keeper keeper(dir.Path);
    EXPECT_EQ(keeper.TopScore(), 900) << "reading needs no write access";
    EXPECT_EQ(keeper.Table().Entries, FiveRows.Entries);

    // 650 ranks between Cy with 700 and Di with 600, so it takes row 4. The write fails, but the
    // keeper must hold the row in memory for the check of Row(4) below and for the later store.
    EXPECT_EQ(keeper.Enter(650, 4, 7, 2026).Write, THighscoreWrite::Failed);
    EXPECT_EQ(keeper.Name("Fe"), THighscoreWrite::Failed);
    EXPECT_EQ(ReadBytes(dat), FileOf({FiveRows})) << "a read-only file is left as it is";
    EXPECT_EQ(keeper.Table().Row(4), Row("Fe", 650)) << "the result is shown all the same";

    fs::permissions(dat, fs::perms::owner_write, fs::perm_options::add);
    // Loading again must not throw away the result that never reached the disk. The file still
    // holds five rows here, and the store of 550 that follows has to bring both 650 and 550 into
    // it.
    keeper.Load(); // the next game
    EXPECT_EQ(keeper.Result(550, "Gil").Write, THighscoreWrite::Written);
    THighscoreTable expected = MakeTable(Key5x5x12Hard, {{"Ada", 900},
                                                         {"Bo", 800},
                                                         {"Cy", 700},
                                                         {"Fe", 650},
                                                         {"Di", 600},
                                                         {"Gil", 550},
                                                         {"Ed", 500}});
    // MakeTable gave these two rows the date of 2023 too. They were made in this test, so they are
    // replaced by rows dated 2026; otherwise the bytes and the checksum of the expected file would
    // be wrong.
    expected.Row(4) = Row("Fe", 650);
    expected.Row(6) = Row("Gil", 550);
    EXPECT_EQ(ReadBytes(dat), FileOf({expected}));
    // Both results are in the file now, so nothing may remain waiting for another attempt, or the
    // next store would add Fe a second time.
    EXPECT_FALSE(keeper.HasUnwritten());
}

TEST(HighscoreStore, AStoreOfAnotherGameBetweenLoadAndStoreIsKept) {
    TempFolder dir;
    const THighscoreTable other = MakeTable(6331, {{"Zed", 5}});
    dir.Write("Highscor.dat", FileOf({FiveRows, other}));
    // Both must load before either stores. The copy held by `first` then knows nothing of the 750
    // that `second` puts in the file, and writing that copy out as it is would lose the row.
    Keeper first(dir.Path), second(dir.Path); // two games, each with the table as it loaded it
    EXPECT_EQ(second.Result(750, "Second").Write, THighscoreWrite::Written);
    EXPECT_EQ(first.Result(850, "First").Write, THighscoreWrite::Written);
    const THighscoreTable disk = OnDisk(dir.Path);
    // The merged scores are 900, 850, 800, 750, 700, 600, 500: First lands in row 2, Second in row
    // 4, and Ed moves from row 5 to row 7.
    EXPECT_EQ(disk.Row(2), Row("First", 850));
    EXPECT_EQ(disk.Row(4), Row("Second", 750));
    EXPECT_EQ(disk.Row(7).Name, "Ed");
    EXPECT_EQ(first.Table(), disk) << "the first game now shows what the file holds";
    // The file holds a second table under key 6331. A store of one table has to carry the others
    // over, although neither keeper selected this one.
    EXPECT_EQ(OnDisk(dir.Path, 6331).Entries, other.Entries);
}

TEST(HighscoreStore, AStoreOfAChildProcessBetweenLoadAndStoreIsKept) {
    TempFolder dir;
    dir.Write("Highscor.dat", FileOf({FiveRows}));
    Keeper game(dir.Path);
    // The fork comes after `game` has loaded, so the parent's copy is older than what the child
    // stores. A separate process also shows that the merge goes through the file and not through
    // memory the two keepers share.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit, which skips destructors and exit handlers. Otherwise it would go
    // on running gtest, and its copy of `dir` would be destroyed while the parent still uses the
    // folder.
    if (child == 0) {
        Keeper other(dir.Path);
        ::_exit(other.Result(999, "Child").Write == THighscoreWrite::Written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Above 100 stand 999, 900, 800, 700, 600 and 500, so Parent belongs in row 7. Had the parent
    // written its old copy, Child would be gone and Parent would be in row 6.
    game.Result(100, "Parent");
    const THighscoreTable disk = OnDisk(dir.Path);
    EXPECT_EQ(disk.Row(1), Row("Child", 999));
    EXPECT_EQ(disk.Row(7), Row("Parent", 100));
}

TEST(HighscoreStore, TheResultIsOnDiskAtTheEndOfTheGameAndItsNameFollows) {
    TempFolder dir;
    dir.Write("Highscor.dat", FileOf({FiveRows}));
    Keeper keeper(dir.Path);
    const THighscoreEntered entered = keeper.Enter(820, 4, 7, 2026);
    EXPECT_EQ(entered.Row, 2);
    EXPECT_EQ(entered.Write, THighscoreWrite::Written);
    // Enter alone has already put the score in the file, with an empty name in row 2 between 900
    // and 800. Name only fills in what is missing, so the two calls are two separate writes.
    EXPECT_EQ(OnDisk(dir.Path).Row(2), Row("", 820)) << "a kill now loses only the name";
    // Meanwhile another game stores two results above it.
    Keeper other(dir.Path);
    // 950 and 910 both rank above Ada, so the order becomes 950, 910, 900, 820 and the nameless
    // row slides from 2 to 4. Row 2 now belongs to Y: a Name that trusted the remembered row
    // number would rename the wrong result.
    other.Result(950, "X");
    other.Result(910, "Y");
    EXPECT_EQ(keeper.Name("Named"), THighscoreWrite::Written);
    const THighscoreTable disk = OnDisk(dir.Path);
    EXPECT_EQ(disk.Row(4), Row("Named", 820)) << "found again below the rows put above it";
    EXPECT_EQ(disk.Row(1), Row("X", 950));
    EXPECT_EQ(disk.Row(3).Name, "Ada");
}

TEST(HighscoreStore, TheFirstResultMakesTheFileAndAnEmptyNameWritesNothingMore) {
    TempFolder dir;
    // The folder "3dkavorn" does not exist yet. Loading from it gives an empty table, and the
    // first store has to make the folder as well as the file, which it reports as Created and not
    // as Written.
    Keeper keeper(dir.Path / "3dkavorn");
    EXPECT_EQ(keeper.Enter(10, 4, 7, 2026).Write, THighscoreWrite::Created);
    const Bytes made = ReadBytes(dir.Path / "3dkavorn" / "Highscor.dat");
    EXPECT_EQ(made.size(), 347u);
    // The row on disk already has an empty name, so there is nothing to change. The equal bytes
    // below confirm it.
    EXPECT_EQ(keeper.Name(""), THighscoreWrite::Nothing);
    EXPECT_EQ(ReadBytes(dir.Path / "3dkavorn" / "Highscor.dat"), made);
}

TEST(HighscoreStore, NoRegularFileOrAFileFarTooLargeIsReadOrWrittenOver) {
    // Make puts the odd thing at the given path, and Read is the status Load has to report for it.
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        SafeFile::ReadStatus Read;
    };
    // An ASSERT inside one of these lambdas leaves only the lambda, not the test. If nothing was
    // made, the lstat in the loop below stops the test instead.
    const Case cases[] = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         SafeFile::ReadStatus::NotRegular},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         SafeFile::ReadStatus::NotRegular},
        {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
         SafeFile::ReadStatus::NotRegular},
        {"a sparse file of 2 GB",
         [](const fs::path& p) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);
             // The 2 is widened to off_t before the shift, because 2 << 30 does not fit a 32-bit
             // int. ftruncate sets the length without writing data, so the file takes up almost no
             // disk space.
             ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
             ::close(fd);
         },
         SafeFile::ReadStatus::TooLarge},
        {"one byte above 4 MB",
         [](const fs::path& p) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);
             // 4 << 20 is 4194304, so the file has 4194305 bytes and is the smallest that exceeds
             // 4 MB.
             ASSERT_EQ(::ftruncate(fd, off_t{(4 << 20) + 1}), 0);
             ::close(fd);
         },
         SafeFile::ReadStatus::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        c.Make(dir / "Highscor.dat");
        struct stat before {};
        // lstat looks at the link itself where stat would follow it to the device. The inode and
        // size compared at the end are therefore those of the entry in the folder.
        ASSERT_EQ(::lstat((dir / "Highscor.dat").c_str(), &before), 0);
        THighscoreStore keeper;
        keeper.SelectTable(dir.Path, 5, 5, 12, 2);
        EXPECT_EQ(keeper.Load(), c.Read);
        EXPECT_EQ(keeper.TopScore(), 0);
        EXPECT_EQ(keeper.Enter(10, 4, 7, 2026).Write, THighscoreWrite::Failed)
            << "refused, and told";
        // Clear has to refuse just as Enter does: what could not be read as a table must not be
        // replaced by an emptied one either.
        EXPECT_EQ(keeper.Clear(), THighscoreWrite::Failed);
        struct stat after {};
        ASSERT_EQ(::lstat((dir / "Highscor.dat").c_str(), &after), 0);
        // A write that replaced the entry by renaming a new file over it would show as another
        // inode, even if the size happened to be equal.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        // Neither a temporary file nor a backup may be left by the refused writes.
        EXPECT_EQ(dir.Names(), std::set<std::string>{"Highscor.dat"});
    }
}

TEST(HighscoreStore, AKillBetweenWriteAndRenameKeepsTheOldFileAndTheNextGameWritesOverWhatItLeft) {
    TempFolder dir;
    dir.Write("Highscor.dat", FileOf({FiveRows}));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Keeper killed(dir.Path);
        // Rename is the step that puts the finished new file in place. Ending the process here
        // leaves the new bytes on disk under their temporary name. The code 9 tells this end from
        // the 0 the child gives if Enter returns without having called Rename.
        killed.Rename = [](const fs::path&, const fs::path&) -> bool { ::_exit(9); };
        killed.Enter(999, 4, 7, 2026);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), FileOf({FiveRows}));
    Keeper next(dir.Path);
    // The 999 of the killed game never got into the file, so 100 comes directly below the five old
    // rows, in row 6. The listing of the folder then shows that the left temporary file is gone
    // too.
    EXPECT_EQ(next.Result(100, "Next").Write, THighscoreWrite::Written);
    EXPECT_EQ(OnDisk(dir.Path).Row(6), Row("Next", 100));
    EXPECT_EQ(dir.Names(), std::set<std::string>{"Highscor.dat"});
}

TEST(HighscoreStore, ClearingReadsTheFileAsItIsNowAndDropsThisTablesUnwrittenResults) {
    TempFolder dir;
    const THighscoreTable other = MakeTable(6331, {{"Zed", 5}});
    dir.Write("Highscor.dat", FileOf({FiveRows}));
    Keeper keeper(dir.Path);
    // Another game adds a table after this one loaded.
    THighscoreTable added = other;
    // Goes straight to the file and past the keeper, whose memory still has a file with one table.
    ASSERT_EQ(Store(dir.Path, added), StoreResult::Written);
    EXPECT_EQ(keeper.Clear(), THighscoreWrite::Written);
    EXPECT_EQ(keeper.TopScore(), 0);
    // Clearing takes the whole record out and does not write one with empty rows. The table added
    // meanwhile stays, which works only if Clear reads the file again before it writes.
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat"), FileOf({other}));
    // The backup holds the file as it was just before the clearing, with the table added after the
    // keeper's load.
    EXPECT_EQ(ReadBytes(dir / "Highscor.Bak"), FileOf({FiveRows, other}));
}

TEST(HighscoreStore, GamesStoringAtTheSameMomentEachKeepTheirRow) {
    TempFolder dir; // no file yet: the first ones also race to make it
    constexpr int Games = 8;
    int start[2];
    // The pipe serves as a starting gate and must exist before the first fork, so that each child
    // inherits both ends.
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < Games; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child first closes its own copy of the writing end. While it held that copy, its
        // read could never see the end of the pipe and would wait for ever.
        if (child == 0) {
            ::close(start[1]);
            char go;
            // Nothing is ever written to the pipe. The read returns 0 once the last writing end is
            // closed, which is the parent's, after the last fork.
            const bool started = ::read(start[0], &go, 1) == 0; // all start when the pipe closes
            Keeper game(dir.Path);
            // The scores run from 100 to 107 without a tie, so the final order is fixed, whichever
            // game stores first.
            const THighscoreEntered entered = game.Enter(100 + i, 4, 7, 2026);
            // Whichever game finds no file reports Created, the ones after it Written; which game
            // that is differs from run to run.
            const bool written = entered.Write == THighscoreWrite::Written ||
                                 entered.Write == THighscoreWrite::Created;
            // The exit code gathers what went wrong: 1 for the start, 2 for the write, 4 for the
            // name, and the write status from bit 4 up. A code whose low three bits are 6 means
            // that both writes failed. Only eight bits of an exit code reach the parent, so the
            // write status has to stay below 16.
            const bool named = game.Name("K" + std::to_string(i)) == THighscoreWrite::Written;
            ::_exit((started ? 0 : 1) | (written ? 0 : 2) | (named ? 0 : 4) |
                    (static_cast<int>(entered.Write) << 4));
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    // Waits for each child before the file is read, so the checks below see the finished table.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) & 7) == 0)
            << "failed steps " << (WEXITSTATUS(status) & 7) << ", write "
            << (WEXITSTATUS(status) >> 4);
    }
    const THighscoreTable disk = OnDisk(dir.Path);
    // The highest score belongs to the last child: K7 with 107 is in row 1, K0 with 100 in row 8.
    // A store lost in the race would leave a gap and move the rows below it up.
    for (int i = 0; i < Games; ++i)
        EXPECT_EQ(disk.Row(Games - i), Row("K" + std::to_string(i), 100 + i));
    // The size of a file with one table: racing to make the file must not leave a second record
    // for the same key.
    EXPECT_EQ(ReadBytes(dir / "Highscor.dat").size(), 347u);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"Highscor.dat"});
}
