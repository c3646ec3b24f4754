// The settings file "3DKavorn.ini": the fuzzed bytes are the file; it is loaded, then saved
// over, then loaded again.
// Checks: every setting read is within its range and each colour either stays or is an RGB
// value; a save succeeds, and loading it gives the saved values back; a second save of the
// same values leaves the file as it was.
#include "FuzzSupport.h"

#include "storage/ConfigFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
constexpr uint32_t NoColour = 0xFEDCBA98; // no RGB value: only a colour that was left shows it

TDepthColours Untouched() {
    TDepthColours colours;
    colours.fill(NoColour);
    return colours;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder("settings");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteFileBytes(folder / "3DKavorn.ini", bytes);

    TConfigFile config;
    config.SetDir(folder.Path);
    TGameSettings settings = OutOfRangeSettings();
    TDepthColours colours = Untouched();
    config.Load(settings, colours);
    FUZZ_REQUIRE(SettingsInRange(settings));
    FUZZ_REQUIRE(colours[0] == NoColour);
    for (size_t i = 1; i <= 18; ++i) FUZZ_REQUIRE(colours[i] == NoColour || colours[i] <= 0xFFFFFF);

    // The game never holds a colour that is no RGB value: a colour the file left alone is the
    // window's own.
    for (uint32_t i = 1; i <= 18; ++i)
        if (colours[i] == NoColour) colours[i] = (0x00102030u * i) & 0xFFFFFF;
    FUZZ_REQUIRE(config.Save(settings, colours).Ok);
    const std::string saved = ReadFileBytes(folder / "3DKavorn.ini");

    TGameSettings back = OutOfRangeSettings();
    TDepthColours coloursBack = Untouched();
    config.Load(back, coloursBack);
    FUZZ_REQUIRE(SameSettings(back, settings));
    for (size_t i = 1; i <= 18; ++i) FUZZ_REQUIRE(coloursBack[i] == colours[i]);

    // A second save of the same values writes the same bytes.
    FUZZ_REQUIRE(WriteSettings(saved, settings, colours) == saved);
    return 0;
}
