// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the game reads and writes the player's files. Reading takes only regular files,
// up to a size, and never needs write access; a pipe, a device, a socket or a folder of the
// file's name is never read from, so nothing waits on it. Writing goes through a temporary
// file beside the target, synced, renamed over the old file, and the folder synced after it:
// a kill or a power cut at any moment leaves the old file or the new one, whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace SafeFile {

enum class ReadStatus {
    Read,       // the bytes are the file's
    Missing,    // no file of that name
    NotRegular, // a folder, a pipe, a device or a socket: never read
    TooLarge,   // above the limit: not read
    Unreadable, // there, but it cannot be opened or read
};

struct TReadResult {
    ReadStatus Status = ReadStatus::Missing;
    std::string Bytes; // empty unless Read
};

// Reads the file at `path` (a link is followed) when it is a regular file of at most `limit`
// bytes. Opens it for reading only.
TReadResult ReadFile(const std::filesystem::path& path, size_t limit);

// Reads the first `count` bytes of the file at `path` (all of a shorter one), on the same terms
// as ReadFile but for the size: a file read only from its start may be as large as it likes.
TReadResult ReadFileStart(const std::filesystem::path& path, size_t count);

// Renames `from` over `to`; false on failure. Tests put their own in, to fail or to end the
// process between writing the temporary file and renaming it.
using RenameFunction =
    std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;

enum class WriteStatus {
    Written, // the file holds the bytes
    Exists,  // CreateOnly, and something of that name is there: nothing was written
    Refused, // nothing was written; the file, if any, is as it was
};

struct TWriteOptions {
    // Only makes a new file: an existing one, even made a moment ago by another process, is
    // left as it is (Exists).
    bool CreateOnly = false;
    RenameFunction Rename; // the real rename when empty
};

// Puts `bytes` in place of the file at `path`, all or nothing. A link is followed and stays a
// link: its target is replaced. The new file keeps the old one's permissions. Refused when the
// target is no regular file, has no write permission in its mode (even for a user who could
// override that), cannot be written by this user, or lies in a folder without write
// permission. The temporary file is "<name>.tmp-<process>-<count>" beside the target; those
// that killed writes left are taken away by the next write.
WriteStatus WriteFile(const std::filesystem::path& path, std::string_view bytes,
                      const TWriteOptions& options = {});

// A write in two steps, for two files that change together: the new bytes are first put
// into the temporary file beside the target (all checks of WriteFile made), and only Commit
// puts them in place. A replacement not committed leaves no trace.
class TReplacement {
public:
    TReplacement(const std::filesystem::path& path, std::string_view bytes,
                 const TWriteOptions& options = {});
    ~TReplacement();
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;

    // True when the temporary file holds the bytes, synced, ready to go in place.
    bool Prepared() const { return Fd >= 0; }
    // Written (prepared and renamed into place), Exists or Refused as WriteFile says.
    WriteStatus Commit();

private:
    void Discard();

    WriteStatus Status = WriteStatus::Refused; // before Commit: why it was not prepared
    TWriteOptions Options;
    std::filesystem::path Target, Temp, Folder;
    int Fd = -1;
};

// The file that a write of `path` replaces: a link's final target, else `path`; nothing for a
// link that leads nowhere.
std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path);

// A regular file opened for reading, under its exclusive advisory lock (flock), with its bytes
// as they were read under the lock. Other games that store into the same file wait for it:
// each reads, changes and writes the file in turn. Closing it gives up the lock.
class TLockedFile {
public:
    // Opens and locks the file at `path` (a link is followed), waiting at most `timeoutMs` for
    // the lock. When another process renamed a new file over it meanwhile, that one is taken.
    // Status is Read when locked and read; Missing when there is no file; a file above `limit`
    // is TooLarge and not read; a lock that does not come in time counts as Unreadable.
    TLockedFile(const std::filesystem::path& path, size_t limit, int timeoutMs = 2000);
    ~TLockedFile();
    TLockedFile(const TLockedFile&) = delete;
    TLockedFile& operator=(const TLockedFile&) = delete;

    ReadStatus Status = ReadStatus::Missing;
    std::string Bytes;

private:
    int Fd = -1;
};

} // namespace SafeFile
