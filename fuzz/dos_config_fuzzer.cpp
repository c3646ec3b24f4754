// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS edition's "config.dat": the fuzzed bytes are the file, imported with LoadDos.
// Checks: a refused file changes nothing; an accepted one gives settings within their ranges,
// RGB colours and palette indices 0..15, keeps the scenario and the unused colour entry, and
// takes the animation switch only when its byte is there; the file reader agrees with the
// reader of bytes.
#include "FuzzSupport.h"

#include "storage/ConfigFile.h"
#include "storage/DosConfig.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// Valid settings that differ from what a file can hold where they can: the scenario is not in
// the file, and the animation switch only sometimes.
TGameSettings Before(bool animation) {
    TGameSettings s;
    s.Szenario = 4;
    s.Animation = animation;
    return s;
}

TDepthColours ColoursBefore() {
    TDepthColours colours;
    for (uint32_t i = 0; i < colours.size(); ++i) colours[i] = 0x00ABCD00u + i;
    return colours;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder("dos");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteFileBytes(folder / "config.dat", bytes);
    const bool animationBefore = size % 2 == 0; // either way, from input to input

    TConfigFile config;
    TGameSettings settings = Before(animationBefore);
    TDepthColours colours = ColoursBefore();
    const bool ok = config.LoadDos(folder / "config.dat", settings, colours);

    TGameSettings fromBytes = Before(animationBefore);
    TDepthColours coloursFromBytes = ColoursBefore();
    std::array<uint8_t, 19> indicesFromBytes;
    indicesFromBytes.fill(0xAA);
    FUZZ_REQUIRE(ReadDosConfig(bytes, fromBytes, coloursFromBytes, indicesFromBytes) == ok);
    FUZZ_REQUIRE(SameSettings(settings, fromBytes));
    FUZZ_REQUIRE(colours == coloursFromBytes);

    if (!ok) {
        FUZZ_REQUIRE(SameSettings(settings, Before(animationBefore)));
        FUZZ_REQUIRE(colours == ColoursBefore());
        for (const uint8_t index : indicesFromBytes) FUZZ_REQUIRE(index == 0xAA);
        return 0;
    }
    FUZZ_REQUIRE(size >= 29);
    FUZZ_REQUIRE(SettingsInRange(settings));
    FUZZ_REQUIRE(settings.Szenario == 4);
    FUZZ_REQUIRE(settings.Animation == (size > 29 ? data[29] != 0 : animationBefore));
    FUZZ_REQUIRE(colours[0] == ColoursBefore()[0]);
    for (size_t i = 1; i <= 18; ++i) {
        FUZZ_REQUIRE(colours[i] <= 0xFFFFFF);
        FUZZ_REQUIRE(indicesFromBytes[i] <= 15);
    }
    return 0;
}
