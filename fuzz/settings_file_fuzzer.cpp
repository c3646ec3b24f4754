// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file "3DKavorn.ini", in memory: the fuzzed bytes are the file; it is read, saved
// over, and read again by the byte functions that loading and saving go by (the file layer's
// own tests see it read and write those bytes). A file in Windows-1252 is also read as the
// UTF-8 file that an editor on Linux saves of it; UTF-8 files of the seeds and mutations go
// through every check.
// Checks: every setting read is within its range and each colour either stays or is an RGB
// value; the UTF-8 twin of a Windows-1252 file reads the same; loading the saved bytes gives
// the saved values back; a second save of the same values leaves the bytes as they were; a save
// gives the bytes of the same keys written one by one on a fresh text each time (each write
// leaves the text as a fresh reading of its bytes); the keys read back after a save, and keys
// written alone change no setting unless they change whether the file is UTF-8; a byte-order
// mark in front is skipped on reading and kept on saving.
#include "FuzzSupport.h"

#include "model/Windows1252.h"
#include "storage/ConfigFile.h"
#include "storage/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {
constexpr uint32_t NoColour = 0xFEDCBA98; // no RGB value: only a colour that was left shows it

TDepthColours Untouched() {
    TDepthColours colours;
    colours.fill(NoColour);
    return colours;
}

// The game never holds a colour that is no RGB value: a colour the file left alone is the
// window's own.
TDepthColours WindowColours(TDepthColours colours) {
    for (uint32_t i = 1; i <= 18; ++i)
        if (colours[i] == NoColour) colours[i] = (0x00102030u * i) & 0xFFFFFF;
    return colours;
}

struct TRead {
    TGameSettings Settings = OutOfRangeSettings();
    TDepthColours Colours = Untouched();
};

// Reads the file into `read`, then saves over it and reads the result again. Returns the file
// with the settings saved over it.
TIniText CheckFile(const TIniText& file, TRead& read) {
    ReadSettings(file, read.Settings, read.Colours);
    const TGameSettings settings = read.Settings;
    FUZZ_REQUIRE(SettingsInRange(settings));
    FUZZ_REQUIRE(read.Colours[0] == NoColour);
    for (size_t i = 1; i <= 18; ++i)
        FUZZ_REQUIRE(read.Colours[i] == NoColour || read.Colours[i] <= 0xFFFFFF);
    const TDepthColours colours = WindowColours(read.Colours);
    TIniText save = file;
    WriteSettings(save, settings, colours);
    const std::string saved = std::move(save).Bytes();

    // Written in one pass, the keys give the bytes of writing each on a fresh text: after
    // every write the text knows its lines as a fresh reading of its bytes would, so the next
    // write acts as it would on a fresh text.
    TIniText onePass = file;
    FUZZ_REQUIRE(onePass.Consistent());
    for (const auto& [key, value] : SettingsKeys(settings, colours)) {
        onePass.Write(SettingsSection, key, value);
        FUZZ_REQUIRE(onePass.Consistent());
    }
    FUZZ_REQUIRE(saved == onePass.Bytes());

    // The saved bytes, read afresh once for loading them and for saving over them again.
    const TIniText savedFile(saved);
    TGameSettings back = OutOfRangeSettings();
    TDepthColours coloursBack = Untouched();
    ReadSettings(savedFile, back, coloursBack);
    FUZZ_REQUIRE(SameSettings(back, settings));
    for (size_t i = 1; i <= 18; ++i) FUZZ_REQUIRE(coloursBack[i] == colours[i]);

    // A second save of the same values writes the same bytes.
    TIniText again = savedFile;
    WriteSettings(again, settings, colours);
    FUZZ_REQUIRE(again.Bytes() == saved);
    return again;
}
} // namespace

// The player's keys: every command on a key it may have, no key on two commands; keys written
// alone read back and leave the settings as they were while the file reads as before; and the
// game's save (the settings, then the keys, on one text) reads back both.
void CheckKeys(const TIniText& file, const TRead& read, TIniText settingsSaved) {
    const TKeyMap keys = ReadKeys(file);
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const auto command = static_cast<TGameCommand>(i);
        FUZZ_REQUIRE(!RefusalOf(keys.Key(command), command, keys));
    }
    TKeyMap chosen = keys;
    chosen.SetKey(TGameCommand::Pause, keys.Key(TGameCommand::Pause) == VK::Numpad0
                                           ? TKeyMap::Builtin().Key(TGameCommand::Pause)
                                           : VK::Numpad0);
    chosen.ResolveDuplicates();

    // A key line may hold the last byte that kept the file from being UTF-8: then the other
    // lines read by their characters, and the settings may read otherwise. Only then.
    TIniText keysAlone = file;
    WriteKeys(keysAlone, chosen);
    FUZZ_REQUIRE(ReadKeys(keysAlone) == chosen);
    if (IsUtf8Text(keysAlone.Bytes()) == IsUtf8Text(file.Bytes())) {
        TRead after;
        ReadSettings(keysAlone, after.Settings, after.Colours);
        FUZZ_REQUIRE(SameSettings(after.Settings, read.Settings));
        FUZZ_REQUIRE(after.Colours == read.Colours);
    }

    // The game's save writes the settings, then the keys: the settings' "Höhe" in
    // Windows-1252 keeps the file from being UTF-8, so the keys cannot change how it reads.
    WriteKeys(settingsSaved, chosen);
    FUZZ_REQUIRE(!IsUtf8Text(settingsSaved.Bytes()));
    FUZZ_REQUIRE(ReadKeys(settingsSaved) == chosen);
    TRead back;
    ReadSettings(settingsSaved, back.Settings, back.Colours);
    FUZZ_REQUIRE(SameSettings(back.Settings, read.Settings));
    const TDepthColours colours = WindowColours(read.Colours);
    for (size_t i = 1; i <= 18; ++i) FUZZ_REQUIRE(back.Colours[i] == colours[i]);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // One reading of the bytes serves every check on them; the saved bytes are read afresh.
    const TIniText file(bytes);
    FUZZ_REQUIRE(file.Bytes() == bytes);
    TRead read;
    TIniText settingsSaved = CheckFile(file, read);
    // An editor on Linux saves a Windows-1252 file in UTF-8; the game reads it the same.
    const std::string utf8 = Windows1252ToUtf8(bytes);
    if (!IsUtf8Text(bytes) && utf8 != bytes) {
        TRead twin;
        ReadSettings(utf8, twin.Settings, twin.Colours);
        FUZZ_REQUIRE(SameSettings(twin.Settings, read.Settings));
        FUZZ_REQUIRE(twin.Colours == read.Colours);
    }
    // Saved by an editor as "UTF-8 with BOM": the mark in front changes nothing that is read,
    // and a save keeps it in front of what the same save of the text without it gives.
    const std::string bom = "\xEF\xBB\xBF";
    const std::string marked = bom + std::string(bytes);
    TRead withMark;
    ReadSettings(marked, withMark.Settings, withMark.Colours);
    FUZZ_REQUIRE(SameSettings(withMark.Settings, read.Settings));
    FUZZ_REQUIRE(withMark.Colours == read.Colours);
    TIniText unmarked = file;
    WriteSettings(unmarked, read.Settings, WindowColours(read.Colours));
    FUZZ_REQUIRE(WriteSettings(marked, read.Settings, WindowColours(read.Colours)) ==
                 bom + unmarked.Bytes());
    CheckKeys(file, read, std::move(settingsSaved));
    return 0;
}
