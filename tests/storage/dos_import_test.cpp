// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS edition's "config.dat": which bytes become which settings and colours, and which
// files are refused as a whole without changing anything.
#include "storage/ConfigFile.h"
#include "storage/DosConfig.h"
#include "support/DosFixture.h"
#include "support/SettingsCases.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
using DosFixture::DosFile;
using DosFixture::FileIndices;

// The colours before an import; entry 0 is unused and must stay as it is.
TDepthColours Before() {
    TDepthColours colours;
    // This filler occurs in neither expected set for depths 1 to 18, so an entry that an import
    // left out shows up in the comparison.
    colours.fill(0xABCDEF);
    return colours;
}

// Depths 1..18 as the fixture's indices give them: index 15 (white) at depth 18, 14 at 17, ...
const TDepthColours FromIndices = {
    0xABCDEF, 0x0080FF, 0x00FFFF, 0x000000, 0x00FFFF, 0x0080FF, 0x0158E9,
    0x0000FF, 0x8000FF, 0x800080, 0x400040, 0xA00000, 0xFF8000, 0xFFFF00,
    0x40FF00, 0x00FF80, 0xA0A0A0, 0x5C5C5C, 0xFFFFFF,
};

// The colour values that a file with format byte 1 holds: depth i has 0x010203 * i.
TDepthColours FromValues() {
    TDepthColours colours = Before();
    // Starts at 1 to leave the unused entry 0 alone. Depth 18, for example, gets 0x122436.
    for (size_t i = 1; i <= 18; ++i) colours[i] = DosFixture::ColourValue(i);
    return colours;
}

// Settings that the fixture changes all of, apart from Szenario, which is not in the file.
TGameSettings Start() {
    TGameSettings s;
    s.Szenario = 4;
    // The fixture holds 0 for this switch, so starting from true shows whether the byte was read:
    // a file too short to hold it leaves true standing.
    s.Animation = true;
    return s;
}

// The settings expected after importing an unpatched fixture. It builds on Start(), so whatever
// the file does not hold, such as Szenario, keeps its earlier value.
TGameSettings Imported(bool animationRead) {
    TGameSettings s = Start();
    // The file counts piece sets from 1 and the settings count from 0: byte 3 becomes 2.
    s.BlockSet = 2;
    s.Breite = 4;
    s.Hoehe = 6;
    s.Tiefe = 15;
    s.StartLevel = 3;
    s.Vorschau = true;
    s.FehlerAnzeige = false;
    s.Ton = false;
    s.Wertung = true;
    s.Schwierigkeit = 2;
    // The animation switch is at offset 29, so only files of 30 bytes or more hold it.
    if (animationRead) s.Animation = false;
    return s;
}

} // namespace

// Checks the fixture itself, since the other tests patch it by offset and would mislead if its
// layout shifted.
TEST(DosConfig, TheFixtureHasTheBytesOfTheFormat) {
    const std::string bytes = DosFile(1, 103);
    // Stops here on a short fixture, as substr throws when its start lies past the end.
    ASSERT_EQ(bytes.size(), 103u);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x01\x03\x04\x06\x0F", 5));
    // One palette index per depth runs backwards from offset 10: depth d is at 28 - d, so depth 1
    // is at 27.
    EXPECT_EQ(bytes.substr(10, 2), "\x0F\x0E");                         // depth 18, then depth 17
    // The explicit length keeps the final zero byte, which would otherwise end the literal. Values
    // take four bytes each from offset 31, so eighteen of them end at 31 + 72 = 103, the full size
    // of a format 1 file.
    EXPECT_EQ(bytes.substr(31, 4), std::string("\x03\x02\x01\x00", 4)); // depth 1, low byte first
}

TEST(DosConfig, TakesWhatTheFileHolds) {
    enum class Colours { FromIndices, FromValues, Unchanged };
    struct Row {
        const char* Name;
        uint8_t Format;
        size_t Size;
        bool AnimationRead;
        Colours Expected;
    };
    // 29 bytes is the shortest file accepted, ending with the difficulty at offset 28. Format 1 at
    // 29 or 30 bytes stops before the colour values, so the settings are taken and the colours
    // stay. Format 2 behaves like format 0, and bytes past 103 are ignored.
    const Row rows[] = {
        {"29 bytes", 0, 29, false, Colours::FromIndices},
        {"30 bytes", 0, 30, true, Colours::FromIndices},
        {"31 bytes", 0, 31, true, Colours::FromIndices},
        {"103 bytes", 0, 103, true, Colours::FromIndices},
        {"format 2, 103 bytes", 2, 103, true, Colours::FromIndices},
        {"format 1, 103 bytes", 1, 103, true, Colours::FromValues},
        {"format 1, 29 bytes", 1, 29, false, Colours::Unchanged},
        {"format 1, 30 bytes", 1, 30, true, Colours::Unchanged},
        {"format 1, 5000 bytes", 1, 5000, true, Colours::FromValues},
        {"5000 bytes", 0, 5000, true, Colours::FromIndices},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TGameSettings settings = Start();
        TDepthColours colours = Before();
        std::array<uint8_t, 19> indices{};
        ASSERT_TRUE(ReadDosConfig(DosFile(row.Format, row.Size), settings, colours, indices));
        EXPECT_EQ(Describe(settings), Describe(Imported(row.AnimationRead)));
        const TDepthColours expected = row.Expected == Colours::FromIndices  ? FromIndices
                                       : row.Expected == Colours::FromValues ? FromValues()
                                                                             : Before();
        EXPECT_EQ(colours, expected);
        // The palette indices are handed out for every row, even where the colours come from
        // values or do not change.
        EXPECT_EQ(indices, FileIndices);
    }
}

TEST(DosConfig, TakesEveryValueAtTheEdgesOfItsRange) {
    struct Row {
        const char* Name;
        // Patches laid over a 31-byte fixture of format 0; whatever is not patched keeps the
        // fixture's value.
        std::vector<std::pair<size_t, uint8_t>> Bytes; // offset, value
        // Edits the settings expected from the unpatched fixture, so a row names only what
        // differs. The lambdas capture nothing, which lets them convert to a plain function
        // pointer.
        void (*Expect)(TGameSettings&);
    };
    // The highest difficulty is not one fixed number. With the fixture's hard set and depth 15 it
    // is 10; with the medium set at depth 18 it is 15. The refusal test below has the next value
    // up for both, 11 and 16.
    const Row rows[] = {
        {"piece-set byte 1 is the easy set", {{1, 1}}, [](TGameSettings& s) { s.BlockSet = 0; }},
        {"piece-set byte 2 is the medium set", {{1, 2}}, [](TGameSettings& s) { s.BlockSet = 1; }},
        {"smallest pit",
         {{2, 3}, {3, 3}, {4, 6}, {28, 1}},
         [](TGameSettings& s) { s.Breite = s.Hoehe = 3, s.Tiefe = 6, s.Schwierigkeit = 1; }},
        {"largest pit",
         {{2, 7}, {3, 7}, {4, 18}},
         [](TGameSettings& s) { s.Breite = s.Hoehe = 7, s.Tiefe = 18; }},
        {"level 9", {{5, 9}}, [](TGameSettings& s) { s.StartLevel = 9; }},
        {"level 0", {{5, 0}}, [](TGameSettings& s) { s.StartLevel = 0; }},
        {"difficulty just below the hard set's limit",
         {{28, 10}},
         [](TGameSettings& s) { s.Schwierigkeit = 10; }},
        {"difficulty 15 in the deepest pit",
         {{1, 2}, {4, 18}, {28, 15}},
         [](TGameSettings& s) { s.BlockSet = 1, s.Tiefe = 18, s.Schwierigkeit = 15; }},
        {"any non-zero byte is on",
         {{6, 0}, {7, 0x80}, {8, 0xFF}, {9, 0}, {29, 2}},
         [](TGameSettings& s) {
             // Where char is signed, 0x80 and 0xFF are negative, so testing for 1 or for more than
             // 0 would wrongly read them as off.
             s.Vorschau = false, s.FehlerAnzeige = true, s.Ton = true, s.Wertung = false;
             s.Animation = true;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        std::string bytes = DosFile(0, 31);
        for (const auto& [at, value] : row.Bytes) bytes[at] = static_cast<char>(value);
        TGameSettings settings = Start();
        TDepthColours colours = Before();
        std::array<uint8_t, 19> indices{};
        ASSERT_TRUE(ReadDosConfig(bytes, settings, colours, indices));
        TGameSettings expected = Imported(true);
        row.Expect(expected);
        EXPECT_EQ(Describe(settings), Describe(expected));
    }
}

// Each row is refused for a single reason, and some reasons come late: offset 102 is the very last
// byte. Settings, colours and indices must still be as before, so nothing may be handed out until
// the whole file has been checked.
TEST(DosConfig, RefusesABadFileAsAWholeAndChangesNothing) {
    struct Row {
        const char* Name;
        std::string Bytes;
    };
    // Offsets must lie below the size, because operator[] neither checks nor grows the string.
    auto with = [](uint8_t format, size_t size,
                   std::initializer_list<std::pair<size_t, uint8_t>> patches) {
        std::string bytes = DosFile(format, size);
        for (const auto& [at, value] : patches) bytes[at] = static_cast<char>(value);
        return bytes;
    };
    // Format 1 from 31 to 102 bytes has its colour values cut short and is refused, though 29 and
    // 30 bytes are accepted above. A palette index over 15 is refused even when the colours come
    // from values. Offset 34 is 31 + 3, the top byte of depth 1's value, which must be zero.
    const Row rows[] = {
        {"empty", ""},
        {"one byte", DosFile(0, 1)},
        {"28 bytes", DosFile(0, 28)},
        {"format 1, 31 bytes", DosFile(1, 31)},
        {"format 1, 32 bytes", DosFile(1, 32)},
        {"format 1, 102 bytes", DosFile(1, 102)},
        {"piece-set byte 0", with(0, 31, {{1, 0}})},
        {"piece-set byte 4", with(0, 31, {{1, 4}})},
        {"width 2", with(0, 31, {{2, 2}})},
        {"width 8", with(0, 31, {{2, 8}})},
        {"height 2", with(0, 31, {{3, 2}})},
        {"height 8", with(0, 31, {{3, 8}})},
        {"depth 5", with(0, 31, {{4, 5}})},
        {"depth 19", with(0, 31, {{4, 19}})},
        {"level 10", with(0, 31, {{5, 10}})},
        {"level 255", with(0, 29, {{5, 255}})},
        {"difficulty at the hard set's limit", with(0, 31, {{28, 11}})},
        {"difficulty 16 in the deepest pit", with(0, 31, {{1, 2}, {4, 18}, {28, 16}})},
        {"first palette index 16", with(0, 31, {{10, 16}})},
        {"last palette index 255", with(0, 29, {{27, 255}})},
        {"palette index 16 beside colour values", with(1, 103, {{20, 16}})},
        {"colour value with a high byte", with(1, 103, {{34, 1}})},
        {"last colour value with a high byte", with(1, 103, {{102, 0x80}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TGameSettings settings = Start();
        TDepthColours colours = Before();
        std::array<uint8_t, 19> indices;
        // Filled with 7 and not zero, so that clearing the array would show as well as filling it;
        // the fixture has 15 at depth 18.
        indices.fill(7);
        EXPECT_FALSE(ReadDosConfig(row.Bytes, settings, colours, indices));
        EXPECT_EQ(Describe(settings), Describe(Start()));
        EXPECT_EQ(colours, Before());
        EXPECT_EQ(indices[1], 7);
        EXPECT_EQ(indices[18], 7);
    }
}

TEST(ConfigFileLoadDos, ReadsAFileFromDisk) {
    TempFolder dir;
    TConfigFile config;
    TGameSettings settings = Start();
    TDepthColours colours = Before();
    // A full format 1 file takes both the settings and the colour values through the disk.
    EXPECT_TRUE(config.LoadDos(dir.Write("CONFIG.DAT", DosFile(1, 103)), settings, colours));
    EXPECT_EQ(Describe(settings), Describe(Imported(true)));
    EXPECT_EQ(colours, FromValues());
}

TEST(ConfigFileLoadDos, ReadsOnlyTheFirstBytesOfALargeFile) {
    TempFolder dir;
    std::string bytes = DosFile(0, 103);
    bytes.resize(4 << 20, '\0'); // 4 MiB: a stray file chosen in the dialog
    TConfigFile config;
    TGameSettings settings = Start();
    TDepthColours colours = Before();
    // Format 0 needs nothing past offset 29, so the zeros that follow must not alter the outcome.
    EXPECT_TRUE(config.LoadDos(dir.Write("config.dat", bytes), settings, colours));
    EXPECT_EQ(Describe(settings), Describe(Imported(true)));
    EXPECT_EQ(colours, FromIndices);
}

TEST(ConfigFileLoadDos, AFileThatCannotBeReadIsRefused) {
    TempFolder dir;
    // A folder in the file's place: on Linux it can be opened for reading and only the read fails,
    // so a successful open proves nothing.
    fs::create_directories(dir.Path / "config.dat");
    // Three ways to fail: nothing at the path, something that is no file, and a readable file one
    // byte under the minimum of 29.
    const fs::path cases[] = {dir.Path / "missing.dat", dir.Path / "config.dat",
                              dir.Write("short.dat", DosFile(0, 28))};
    for (const fs::path& path : cases) {
        SCOPED_TRACE(path.filename().string());
        TConfigFile config;
        TGameSettings settings = Start();
        TDepthColours colours = Before();
        EXPECT_FALSE(config.LoadDos(path, settings, colours));
        EXPECT_EQ(Describe(settings), Describe(Start()));
        EXPECT_EQ(colours, Before());
    }
}
