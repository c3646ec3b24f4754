// SPDX-License-Identifier: GPL-3.0-or-later
// A sound cue: the fuzzed bytes are the file, put into a folder as "Reihe.mid", found there as
// the game finds its cues (letter case aside) and read as the player reads it.
// Checks: the reader takes the file's bytes whole when they begin as a MIDI file and are within
// the limit, and nothing else; the instruments read from the file are those of its bytes; every
// channel's instrument is a General MIDI program 0..127 or -1 (the channel plays nothing), and
// all are -1 for bytes that are no MIDI file; the reader never reads a folder of the name.
#include "FuzzSupport.h"

#include "sound/CuePrograms.h"
#include "storage/DataFolder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder("cue");
    static const bool folderRefused = [] {
        std::filesystem::create_directories(folder / "folder.mid");
        return !ReadCueFile(folder / "folder.mid");
    }();
    FUZZ_REQUIRE(folderRefused);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteFileBytes(folder / "Reihe.mid", bytes);
    const std::filesystem::path found = FindInFolders({folder.Path}, "REIHE.MID");
    FUZZ_REQUIRE(found == folder / "Reihe.mid");

    const bool isMidi = size <= LargestCue && bytes.starts_with("MThd");
    const std::optional<std::string> read = ReadCueFile(found);
    FUZZ_REQUIRE(read.has_value() == isMidi);
    if (read) FUZZ_REQUIRE(*read == bytes);

    const std::array<int, 16> programs = CuePrograms(bytes);
    for (const int program : programs) {
        FUZZ_REQUIRE(program >= -1 && program <= 127);
        if (!bytes.starts_with("MThd")) FUZZ_REQUIRE(program == -1);
    }
    if (read) FUZZ_REQUIRE(CuePrograms(*read) == programs);
    return 0;
}
