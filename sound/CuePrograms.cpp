// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/CuePrograms.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a file's bytes front to back; every read past the end fails and stays failed.
struct TReader {
    const uint8_t* At;
    const uint8_t* End;
    bool Ok = true;

    uint8_t Byte() {
        if (!Ok || At >= End) {
            Ok = false;
            return 0;
        }
        return *At++;
    }
    uint32_t Big(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = value << 8 | Byte();
        return value;
    }
    // A variable-length number: at most four bytes of seven bits.
    uint32_t Number() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = Byte();
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80)) return value;
        }
        Ok = false;
        return 0;
    }
    void Skip(uint64_t bytes) {
        if (bytes > static_cast<uint64_t>(End - At)) {
            Ok = false;
            At = End;
        } else {
            At += bytes;
        }
    }
};

void ReadTrack(TReader track, std::array<int, 16>& programs) {
    uint8_t status = 0; // running status
    while (track.Ok && track.At < track.End) {
        track.Number(); // delta time
        uint8_t b = track.Byte();
        if (b == 0xFF) { // meta event
            track.Byte();
            track.Skip(track.Number());
            continue;
        }
        if (b == 0xF0 || b == 0xF7) { // system exclusive
            track.Skip(track.Number());
            continue;
        }
        if (b & 0x80) {
            status = b;
            b = track.Byte();
        } else if (status == 0) {
            return; // data with no status before it
        }
        const int kind = status & 0xF0, channel = status & 0x0F;
        const uint8_t second = kind == 0xC0 || kind == 0xD0 ? 0 : track.Byte();
        if (!track.Ok || programs[channel] >= 0) continue; // cut short, or chosen already
        if (kind == 0xC0)
            programs[channel] = b & 0x7F;
        else if (kind == 0x90 && second != 0)
            programs[channel] = 0;
    }
}

} // namespace

std::optional<std::string> ReadCueFile(const std::filesystem::path& path) {
    // Opened without waiting, so that a pipe put there after a look at its type never blocks;
    // only a regular file is then read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::string bytes;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<uint64_t>(info.st_size) <= LargestCue;
    // One byte beyond the limit shows a file that grew since fstat.
    if (ok) bytes.resize(LargestCue + 1);
    size_t read = 0;
    while (ok && read < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + read, bytes.size() - read);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        read += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(read);
    if (!ok || read > LargestCue || !bytes.starts_with("MThd")) return std::nullopt;
    return bytes;
}

std::array<int, 16> CuePrograms(std::string_view midi) {
    std::array<int, 16> programs;
    programs.fill(-1);
    const auto* bytes = reinterpret_cast<const uint8_t*>(midi.data());
    TReader file{bytes, bytes + midi.size()};
    if (file.Big(4) != 0x4D546864u) return programs; // "MThd"
    file.Skip(file.Big(4));
    while (file.Ok && file.At < file.End) {
        const uint32_t id = file.Big(4), length = file.Big(4);
        if (!file.Ok) break;
        const uint8_t* start = file.At;
        file.Skip(length);
        if (id == 0x4D54726Bu) // "MTrk"; a track cut short is read as far as it goes
            ReadTrack(TReader{start, file.At}, programs);
    }
    return programs;
}
