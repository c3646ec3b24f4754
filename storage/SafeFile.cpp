// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace SafeFile {
namespace {

// Closes a descriptor when it goes out of scope.
class TFd {
public:
    explicit TFd(int fd = -1) : Fd(fd) {}
    ~TFd() { Reset(); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    void Reset(int fd = -1) {
        if (Fd >= 0) ::close(Fd);
        Fd = fd;
    }
    int Release() {
        const int fd = Fd;
        Fd = -1;
        return fd;
    }
    int Get() const { return Fd; }
    explicit operator bool() const { return Fd >= 0; }

private:
    int Fd;
};

// Opens for reading without waiting: a pipe opens at once, and a regular file is unaffected.
int OpenForReading(const fs::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

ReadStatus OpenError() {
    return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
}

// Reads at most `limit` bytes of a regular file from its start: one byte more says it has
// grown past the limit since it was measured.
ReadStatus ReadRegular(int fd, size_t limit, std::string& bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return ReadStatus::Unreadable;
    if (!S_ISREG(st.st_mode)) return ReadStatus::NotRegular;
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit)
        return ReadStatus::TooLarge;
    bytes.assign(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > limit) return ReadStatus::TooLarge;
            bytes.resize(bytes.size() + 1); // the file may be longer than it was measured
        }
        const ssize_t n =
            ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return ReadStatus::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    if (got > limit) {
        bytes.clear();
        return ReadStatus::TooLarge;
    }
    return ReadStatus::Read;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes the exclusive lock of `fd`, trying for at most `timeoutMs`: another program that
// holds it for good never stops the game for longer.
bool LockWithin(int fd, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// True when `fd` is the file that `path` names now (not one renamed away meanwhile).
bool StillAt(int fd, const fs::path& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(open, named);
}

// Write permission as the mode shows it. Checked on top of what the system allows, so that
// a read-only file or folder stays untouched even when the player could override it.
bool HasWriteBit(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool FolderWritable(const fs::path& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && HasWriteBit(st.st_mode) &&
           ::access(folder.c_str(), W_OK) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Takes away what writes that were killed left beside `target`: its temporary files whose
// writer is gone. A writer holds the lock of its temporary file until it has renamed it, so a
// file whose lock is free and that still lies at its name is nobody's. Anything else of such a
// name (a folder, a link, a pipe) is not ours and stays.
void RemoveLeftovers(const fs::path& target, const fs::path& folder) {
    const std::string name = target.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry != name && entry.rfind(name + "-", 0) != 0) continue;
        const fs::path path = it->path();
        TFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (!fd || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && StillAt(fd.Get(), path))
            ::unlink(path.c_str());
    }
}

// The temporary file of one write: "<name>.tmp-<process>-<count>" beside the target, made
// anew and locked, so that no two writers, in one process or in two, ever share one, and no
// writer takes away another's.
int OpenTemporary(const fs::path& target, fs::path& temp) {
    static std::atomic<unsigned> count{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
        TFd fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!fd) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // Locked by another writer's clearing in the moment between: that one removes it.
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && StillAt(fd.Get(), temp))
            return fd.Release();
    }
    return -1;
}

bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link fails as well where the name is taken.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void SyncFolder(const fs::path& folder) {
    // The rename is done: a folder that cannot be synced (some file systems refuse) changes
    // nothing of what was written.
    TFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.Get());
}

} // namespace

namespace {
// Opens the file at `path` into `fd` when it is a regular file; else the reason why not.
ReadStatus OpenRegular(const fs::path& path, TFd& fd) {
    // Looked at before it is opened: a device is never opened at all.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return OpenError();
    if (!S_ISREG(st.st_mode)) return ReadStatus::NotRegular;
    fd.Reset(OpenForReading(path));
    if (!fd)
        return OpenError() == ReadStatus::Missing ? ReadStatus::Missing : ReadStatus::Unreadable;
    return ReadStatus::Read;
}
} // namespace

TReadResult ReadFile(const fs::path& path, size_t limit) {
    TReadResult result;
    TFd fd;
    result.Status = OpenRegular(path, fd);
    if (result.Status != ReadStatus::Read) return result;
    result.Status = ReadRegular(fd.Get(), limit, result.Bytes);
    if (result.Status != ReadStatus::Read) result.Bytes.clear();
    return result;
}

TReadResult ReadFileStart(const fs::path& path, size_t count) {
    TReadResult result;
    TFd fd;
    result.Status = OpenRegular(path, fd);
    if (result.Status != ReadStatus::Read) return result;
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.Status = ReadStatus::NotRegular;
        return result;
    }
    result.Bytes.assign(count, '\0');
    size_t got = 0;
    while (got < count) {
        const ssize_t n =
            ::pread(fd.Get(), result.Bytes.data() + got, count - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.Bytes.clear();
            result.Status = ReadStatus::Unreadable;
            return result;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    result.Bytes.resize(got);
    return result;
}

std::optional<fs::path> WriteTarget(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    fs::path target = fs::canonical(path, ec);
    if (ec) return std::nullopt;
    return target;
}

TReplacement::TReplacement(const fs::path& path, std::string_view bytes,
                           const TWriteOptions& options)
    : Options(options) {
    std::error_code ec;
    if (options.CreateOnly && fs::exists(fs::symlink_status(path, ec))) {
        Status = WriteStatus::Exists;
        return;
    }
    const std::optional<fs::path> found = WriteTarget(path);
    if (!found) return;
    Target = *found;
    Folder = Target.has_parent_path() ? Target.parent_path() : fs::path(".");
    if (!FolderWritable(Folder)) return;

    struct stat st {};
    bool replaces = false;
    if (::stat(Target.c_str(), &st) == 0) {
        if (options.CreateOnly) {
            Status = WriteStatus::Exists;
            return;
        }
        if (!S_ISREG(st.st_mode) || !HasWriteBit(st.st_mode) || ::access(Target.c_str(), W_OK) != 0)
            return;
        replaces = true;
    } else if (errno != ENOENT) {
        return;
    }

    RemoveLeftovers(Target, Folder);
    Fd = OpenTemporary(Target, Temp);
    if (Fd < 0) return;
    // The new file gets the old one's permissions; a new one those of the user's umask.
    if (!WriteAll(Fd, bytes) || (replaces && ::fchmod(Fd, st.st_mode & 07777) != 0) ||
        ::fsync(Fd) != 0)
        Discard();
}

TReplacement::~TReplacement() {
    Discard();
}

void TReplacement::Discard() {
    if (Fd < 0) return;
    ::unlink(Temp.c_str()); // still ours: its lock is held
    ::close(Fd);
    Fd = -1;
}

WriteStatus TReplacement::Commit() {
    if (Fd < 0) return Status;
    bool renamed;
    errno = 0;
    if (Options.Rename)
        renamed = Options.Rename(Temp, Target);
    else if (Options.CreateOnly)
        renamed = RenameNoReplace(Temp, Target);
    else
        renamed = ::rename(Temp.c_str(), Target.c_str()) == 0;
    if (!renamed) {
        const bool taken = Options.CreateOnly && errno == EEXIST;
        Discard();
        return taken ? WriteStatus::Exists : WriteStatus::Refused;
    }
    ::close(Fd); // gives up the lock of what is now the file itself
    Fd = -1;
    SyncFolder(Folder);
    return WriteStatus::Written;
}

WriteStatus WriteFile(const fs::path& path, std::string_view bytes, const TWriteOptions& options) {
    TReplacement replacement(path, bytes, options);
    return replacement.Commit();
}

TLockedFile::TLockedFile(const fs::path& path, size_t limit, int timeoutMs) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            Status = OpenError();
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            Status = ReadStatus::NotRegular;
            return;
        }
        TFd fd(OpenForReading(path));
        if (!fd) {
            Status =
                OpenError() == ReadStatus::Missing ? ReadStatus::Missing : ReadStatus::Unreadable;
            return;
        }
        if (!LockWithin(fd.Get(), timeoutMs)) {
            Status = ReadStatus::Unreadable;
            return;
        }
        // A store of another game may have renamed its new file over this one meanwhile.
        struct stat open {
        }, named{};
        if (::fstat(fd.Get(), &open) != 0 || ::stat(path.c_str(), &named) != 0 ||
            !SameFile(open, named))
            continue;
        Status = ReadRegular(fd.Get(), limit, Bytes);
        if (Status != ReadStatus::Read) {
            Bytes.clear();
            return;
        }
        Fd = fd.Release();
        return;
    }
    Status = ReadStatus::Unreadable;
}

TLockedFile::~TLockedFile() {
    if (Fd >= 0) ::close(Fd);
}

} // namespace SafeFile
