// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader and writer of the player's files: only regular files are read, up to a size,
// without write access; a write replaces a file whole or not at all, even when the process is
// killed between writing the new bytes and putting them in place.
#include "storage/SafeFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace SafeFile;

namespace {

// Reads without the help of SafeFile, so that the code under test does not vouch for itself. A
// missing file looks like an empty one here; tests for which that matters ask fs::exists or list
// the folder.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What stands at a file's name, for the cases that are no regular file.
struct OddFile {
    const char* Name;
    // Gets a path where nothing exists yet and has to leave something there that is_regular_file
    // denies, also when it follows a link.
    std::function<void(const fs::path&)> Make;
};

const OddFile OddFiles[] = {
    {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    {"a link to /dev/urandom", [](const fs::path& p) { fs::create_symlink("/dev/urandom", p); }},
    {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
    {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
    {"a socket",
     [](const fs::path& p) {
         // bind is what creates the name in the folder, and closing the socket leaves that name in
         // place for the test.
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         // addr starts out zeroed and the copy stops one byte short of the end, so the path always
         // ends in a zero. A folder path longer than sun_path would be cut, and the socket would
         // then be made under another name.
         std::strncpy(addr.sun_path, p.c_str(), sizeof addr.sun_path - 1);
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
         ::close(fd);
     }},
};

} // namespace

TEST(SafeFileRead, NoRegularFileIsEverReadAndNoneIsWrittenOver) {
    for (const OddFile& odd : OddFiles) {
        SCOPED_TRACE(odd.Name);
        TempFolder dir;
        const fs::path path = dir / "Highscor.dat";
        odd.Make(path);
        // A pipe without a writer, or an endless device, would never let a reader return.
        const TReadResult read = ReadFile(path, 1000);
        EXPECT_EQ(read.Status, ReadStatus::NotRegular);
        EXPECT_TRUE(read.Bytes.empty());
        EXPECT_EQ(ReadFileStart(path, 1000).Status, ReadStatus::NotRegular);
        // The constructor opens and reads at once, so it too has to notice the pipe or the device
        // before it waits for data.
        const TLockedFile locked(path, 1000);
        EXPECT_EQ(locked.Status, ReadStatus::NotRegular);
        // The refusal must come before anything is put in place: a rename would succeed over a
        // pipe or a socket and quietly replace it.
        EXPECT_EQ(WriteFile(path, "new"), WriteStatus::Refused);
        EXPECT_FALSE(fs::is_regular_file(path)) << "still what it was";
        EXPECT_EQ(dir.Names(), std::set<std::string>{"Highscor.dat"});
    }
}

TEST(SafeFileRead, ASparseFileOfTwoGigabytesIsTooLargeAndNeverWrittenOver) {
    TempFolder dir;
    const fs::path path = dir / "3DKavorn.ini";
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
        ::close(fd);
    }
    // The limit is 1048576 bytes and the file has 2147483648. The answer has to come from the size
    // alone, with no bytes handed over, rather than from a partial read.
    const TReadResult read = ReadFile(path, 1u << 20);
    EXPECT_EQ(read.Status, ReadStatus::TooLarge);
    EXPECT_TRUE(read.Bytes.empty());
    EXPECT_EQ(TLockedFile(path, 1u << 20).Status, ReadStatus::TooLarge);
}

TEST(SafeFileRead, ReadsAFileAtItsLimitButNotOneByteMore) {
    TempFolder dir;
    const fs::path path = dir.Write("f", std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass a limit of 100, and a limit of 99 gives TooLarge and
    // not the first 99 bytes.
    EXPECT_EQ(ReadFile(path, 100).Status, ReadStatus::Read);
    EXPECT_EQ(ReadFile(path, 100).Bytes, std::string(100, 'x'));
    EXPECT_EQ(ReadFile(path, 99).Status, ReadStatus::TooLarge);
    EXPECT_EQ(ReadFile(dir / "none", 99).Status, ReadStatus::Missing);
    dir.Write("empty", "");
    // The edge of the same rule: an empty file fits a limit of 0 and counts as read, so no bytes
    // does not mean Missing.
    EXPECT_EQ(ReadFile(dir / "empty", 0).Status, ReadStatus::Read);
}

// A file read only from its start: its first bytes whatever its size, all of a shorter one.
TEST(SafeFileRead, TheStartOfAFileIsReadWhateverItsSize) {
    TempFolder dir;
    const fs::path sparse = dir / "config.dat";
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // Three real bytes at the front, then ftruncate stretches the file, and the stretch reads
        // as zeros. The first 103 bytes are therefore "DOS" and 100 zeros.
        ASSERT_EQ(::pwrite(fd, "DOS", 3, 0), 3);
        ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
        ::close(fd);
    }
    const TReadResult start = ReadFileStart(sparse, 103);
    EXPECT_EQ(start.Status, ReadStatus::Read);
    EXPECT_EQ(start.Bytes, "DOS" + std::string(100, '\0'));
    const fs::path small = dir.Write("small.dat", "abc");
    EXPECT_EQ(ReadFileStart(small, 103).Bytes, "abc");
    // The limits 103, 2 and 3 stand for a file shorter than the limit, longer than it and exactly
    // as long. Here the limit cuts the result, where ReadFile would report TooLarge.
    EXPECT_EQ(ReadFileStart(small, 2).Bytes, "ab");
    EXPECT_EQ(ReadFileStart(small, 3).Bytes, "abc");
    EXPECT_EQ(ReadFileStart(dir / "none", 103).Status, ReadStatus::Missing);
}

TEST(SafeFileRead, AReadOnlyFileIsReadWithoutWriteAccess) {
    TempFolder dir;
    const fs::path path = dir.Write("f", "rows");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(ReadFile(path, 100).Bytes, "rows");
    // Taking the lock must not ask for write access, or a file that can be read perfectly well
    // would count as unreadable.
    const TLockedFile locked(path, 100);
    EXPECT_EQ(locked.Status, ReadStatus::Read);
    EXPECT_EQ(locked.Bytes, "rows");
    EXPECT_EQ(WriteFile(path, "new"), WriteStatus::Refused) << "the mode says read-only";
    EXPECT_EQ(ReadBytes(path), "rows");
}

TEST(SafeFileWrite, ReplacesWholeKeepingPermissionsAndALinkStaysALink) {
    TempFolder dir;
    fs::create_directories(dir / "real");
    // The old text is longer than the new one, so bytes written over it in place without cutting
    // the file would leave a tail that the comparison below finds.
    const fs::path real = dir.Write("real/target", "old bytes, longer than the new");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, dir / "link");
    // The write has to follow the link and replace its target. Renaming over the name it was given
    // would turn the link into a plain file and leave the target with the old bytes.
    EXPECT_EQ(WriteFile(dir / "link", "new"), WriteStatus::Written);
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(ReadBytes(real), "new");
    // The new file takes the place of the old one and would come with the default mode; the 0640
    // of the old file has to be carried over.
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"link", "real"}));
    // create_symlink fails if the name is taken, so the first link has to go before the second is
    // made.
    fs::remove(dir / "link");
    fs::create_symlink("nowhere", dir / "link");
    EXPECT_EQ(WriteFile(dir / "link", "new"), WriteStatus::Refused) << "a link to nowhere";
}

TEST(SafeFileWrite, CreateOnlyNeverReplacesAFileThatIsThere) {
    TempFolder dir;
    const fs::path path = dir.Write("f", "someone else's");
    // The first option asks for create-only, the second may replace the rename step.
    EXPECT_EQ(WriteFile(path, "mine", {true, nullptr}), WriteStatus::Exists);
    EXPECT_EQ(ReadBytes(path), "someone else's");
    // Made by another game between the look and the rename: still not replaced.
    const RenameFunction otherGameFirst = [](const fs::path& from, const fs::path& to) {
        // The stream is a temporary that ends with this statement, so the other game's file is
        // written and closed before the rename is tried.
        std::ofstream(to) << "the other game's";
        // Cleared so that the check for EINVAL below sees the error of this rename and not one
        // left from an earlier call.
        errno = 0;
        const bool placed =
            ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
        if (!placed && errno == EINVAL) errno = EEXIST; // a file system without the flag
        return placed;
    };
    // At the first look "g" does not exist, so this write gets past the check that stopped the one
    // before and reaches the rename. There it has to learn that the name is taken, and remove its
    // temporary file.
    EXPECT_EQ(WriteFile(dir / "g", "mine", {true, otherGameFirst}), WriteStatus::Exists);
    EXPECT_EQ(ReadBytes(dir / "g"), "the other game's");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"f", "g"}));
}

// The writing process ends between writing the temporary file and renaming it, as a kill or
// a power cut would end it: the old file is whole, and the next write succeeds over what was
// left behind.
TEST(SafeFileWrite, AKillBetweenWriteAndRenameLeavesTheOldFileWhole) {
    // Both ways of writing are covered: with an old file the write replaces, without one it runs
    // as create-only, which is what `!exists` sets below.
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "replacing a file" : "making the first file");
        TempFolder dir;
        const fs::path path = dir / "f";
        if (exists) dir.Write("f", "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The rename step ends the child with 7 when the new bytes are already in the
            // temporary file. A 0 would mean that WriteFile returned without getting that far.
            WriteFile(path, "new",
                      {!exists, [](const fs::path&, const fs::path&) -> bool { ::_exit(7); }});
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 7) << "the write reached its rename";
        EXPECT_EQ(fs::exists(path), exists);
        if (exists) {
            EXPECT_EQ(ReadBytes(path), "old");
        }
        const std::set<std::string> left = dir.Names();
        // With an old file there are two names, without one just the temporary. The set is sorted
        // and "f" comes before "f.tmp-", so the last element is the temporary file in both cases.
        ASSERT_EQ(left.size(), exists ? 2u : 1u);
        const std::string temporary = *left.rbegin(); // "f.tmp-<process>-<count>"
        EXPECT_EQ(temporary.rfind("f.tmp-", 0), 0u);
        EXPECT_EQ(ReadBytes(dir / temporary), "new") << "what the killed write left";
        // This write comes from another process than the one that left the file, so the temporary
        // name it makes for itself differs. The old one still has to be found and removed, as the
        // listing below shows.
        EXPECT_EQ(WriteFile(path, "newer"), WriteStatus::Written);
        EXPECT_EQ(ReadBytes(path), "newer");
        EXPECT_EQ(dir.Names(), std::set<std::string>{"f"});
    }
}

TEST(SafeFileWrite, AFailedRenameLeavesTheFileAndNoTemporaryFile) {
    TempFolder dir;
    const fs::path path = dir.Write("f", "old");
    // Here the process lives on after the failed rename, so WriteFile has to clean up its
    // temporary file itself and not leave it to the next write.
    EXPECT_EQ(
        WriteFile(path, "new", {false, [](const fs::path&, const fs::path&) { return false; }}),
        WriteStatus::Refused);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"f"});
}
