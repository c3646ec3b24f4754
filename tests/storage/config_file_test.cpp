// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: what "3DKavorn.ini" reads as, which bytes a save writes, and that a save
// that cannot be done leaves the file on disk as it was.
#include "storage/ConfigFile.h"
#include "support/SettingsCases.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The game's default depth colours, as the main window puts them in place before loading.
const TDepthColours Defaults = {
    0x00000000, 0x00FF00FF, 0x008000FF, 0x00800080, 0x00400040, 0x00800040, 0x00A00000,
    0x00FF0000, 0x00FF8000, 0x00FFFF00, 0x0040FF00, 0x00008000, 0x00408000, 0x0000FF00,
    0x0000FF80, 0x0000FFFF, 0x000080FF, 0x000000FF, 0x00000080,
};

// The file a first save of the defaults writes: "Höhe" with the single byte 0xF6.
const std::string DefaultFile = "[Einstellungen]\r\n"
                                "Breite=5\r\n"
                                "H\xF6he=5\r\n"
                                "Tiefe=12\r\n"
                                "Level=5\r\n"
                                "Schwierigkeit=0\r\n"
                                "BlockSet=2\r\n"
                                "Szenario=0\r\n"
                                "Ton=1\r\n"
                                "Animation=1\r\n"
                                "Wertung=1\r\n"
                                "Vorschau=0\r\n"
                                "FehlerAnzeige=0\r\n"
                                "Farben="
                                "00FF00FF008000FF00800080004000400080004000A0000000FF000000FF8000"
                                "00FFFF000040FF0000008000004080000000FF000000FF800000FFFF000080FF"
                                "000000FF00000080\r\n";

// Splits at \n alone, so a line of a CRLF text keeps its \r: "A\r\nB\r\n" gives "A\r" and "B\r". A
// line end at the very end adds no empty line. Comparisons with single lines therefore have to
// name the \r.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Binary, so that each \r and each byte above 0x7F comes back as the file holds it. A file that
// cannot be opened gives an empty string and no failure of its own; the comparison with the
// expected bytes has to show it.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the bytes are written out before a caller changes permissions, stretches the file or loads
// it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The settings file of the folder made of these bytes, and what loading it gives over
// unusual settings and the default colours.
struct TLoaded {
    TConfigFile Config;
    // Loading has to overwrite these. A setting that is left alone instead of being put at its
    // default shows wherever Unusual() differs from the default.
    TGameSettings Settings = Unusual();
    TDepthColours Colours = Defaults;
};
// Hands back the config too, with its folder set, so that a test can go on to save into the same
// file. The folder belongs to the caller and must outlive the result.
TLoaded LoadBytes(const TempFolder& dir, const std::string& bytes) {
    WriteBytes(dir.Path / "3DKavorn.ini", bytes);
    TLoaded loaded;
    loaded.Config.SetDir(dir.Path);
    loaded.Config.Load(loaded.Settings, loaded.Colours);
    return loaded;
}

} // namespace

TEST(ConfigFileLoad, StartWithoutAFileGivesTheDefaultsAndKeepsTheColours) {
    TempFolder dir;
    TConfigFile config;
    config.SetDir(dir.Path);
    TGameSettings settings = Unusual();
    TDepthColours colours{};
    // A colour that is none of the defaults, so a load that reset the colours would show. Without
    // a file the two arguments fare differently: the settings go to their defaults, the colours
    // stay as the caller had them.
    colours.fill(0x123456);
    config.Load(settings, colours);
    EXPECT_EQ(Describe(settings), Describe(TGameSettings{}));
    EXPECT_EQ(colours[1], 0x123456u);
    EXPECT_EQ(colours[18], 0x123456u);
    EXPECT_TRUE(dir.Names().empty()) << "loading creates no file";
}

TEST(ConfigFileLoad, ReadsEachValueOrFallsBackToItsDefault) {
    struct Row {
        const char* Name;
        std::string Keys; // lines of section "Einstellungen"
        // Turns default settings into the expected ones. An empty body therefore says that
        // everything stands at its default, not at what Unusual() held.
        void (*Expect)(TGameSettings&);
    };
    // Width and height run from 3 to 7, depth from 6 to 18. A number beyond 32 bits must not wrap:
    // 4294967302 is 2^32 + 6 and would pass as width 6. The highest difficulty depends on depth
    // and piece set: with set 2, the default, 13 passes at depth 18 and 14 does not, 1 passes at
    // depth 6 and 2 does not. It is checked against the depth and set that the load settled on:
    // depth 30 becomes 12, and there 8 is too high.
    const Row rows[] = {
        {"a 5 is on", "Vorschau=5\r\n", [](TGameSettings& s) { s.Vorschau = true; }},
        {"Ton 0 is off", "Ton=0\r\n", [](TGameSettings& s) { s.Ton = false; }},
        {"Ton x is the default", "Ton=x\r\n", [](TGameSettings&) {}},
        {"empty Ton is the default", "Ton=\r\n", [](TGameSettings&) {}},
        {"empty Vorschau is off", "Vorschau=\r\n", [](TGameSettings&) {}},
        {"minus one is on", "Vorschau=-1\r\nFehlerAnzeige=2\r\n",
         [](TGameSettings& s) { s.Vorschau = s.FehlerAnzeige = true; }},
        {"booleans are integers", "Vorschau=true\r\nAnimation=0\r\n",
         [](TGameSettings& s) { s.Animation = false; }},
        {"blanks around a number", "Breite= \t6 \r\n", [](TGameSettings& s) { s.Breite = 6; }},
        {"plus sign and leading zero", "Breite=+6\r\nTiefe=007\r\n",
         [](TGameSettings& s) { s.Breite = 6, s.Tiefe = 7; }},
        {"trailing garbage", "Breite=6x\r\n", [](TGameSettings&) {}},
        {"hex is no decimal", "Breite=0x6\r\n", [](TGameSettings&) {}},
        {"fraction", "Breite=6.0\r\n", [](TGameSettings&) {}},
        {"blank inside", "Breite=6 6\r\n", [](TGameSettings&) {}},
        {"beyond 32 bits does not wrap", "Breite=4294967302\r\n", [](TGameSettings&) {}},
        {"sign alone", "Breite=-\r\nTiefe=+\r\n", [](TGameSettings&) {}},
        {"two signs", "Breite=+-6\r\n", [](TGameSettings&) {}},
        {"width 3 and height 7", "Breite=3\r\nH\xF6he=7\r\n",
         [](TGameSettings& s) { s.Breite = 3, s.Hoehe = 7; }},
        {"width 2 and height 8", "Breite=2\r\nH\xF6he=8\r\n", [](TGameSettings&) {}},
        {"width 8 and height 2", "Breite=8\r\nH\xF6he=2\r\n", [](TGameSettings&) {}},
        {"H\xD6HE upper case", "H\xD6HE=4\r\n", [](TGameSettings& s) { s.Hoehe = 4; }},
        {"depth 6", "Tiefe=6\r\n", [](TGameSettings& s) { s.Tiefe = 6; }},
        {"depth 18", "Tiefe=18\r\n", [](TGameSettings& s) { s.Tiefe = 18; }},
        {"depth 5", "Tiefe=5\r\n", [](TGameSettings&) {}},
        {"depth 19", "Tiefe=19\r\n", [](TGameSettings&) {}},
        {"level 0", "Level=0\r\n", [](TGameSettings& s) { s.StartLevel = 0; }},
        {"level 9", "Level=9\r\n", [](TGameSettings& s) { s.StartLevel = 9; }},
        {"level -1", "Level=-1\r\n", [](TGameSettings&) {}},
        {"level 10", "Level=10\r\n", [](TGameSettings&) {}},
        {"piece set 0", "BlockSet=0\r\n", [](TGameSettings& s) { s.BlockSet = 0; }},
        {"piece set -1", "BlockSet=-1\r\n", [](TGameSettings&) {}},
        {"piece set 3", "BlockSet=3\r\n", [](TGameSettings&) {}},
        {"scenario 5", "Szenario=5\r\n", [](TGameSettings& s) { s.Szenario = 5; }},
        {"scenario 6", "Szenario=6\r\n", [](TGameSettings&) {}},
        {"scenario -1", "Szenario=-1\r\n", [](TGameSettings&) {}},
        {"difficulty 15 at its highest", "Tiefe=18\r\nBlockSet=1\r\nSchwierigkeit=15\r\n",
         [](TGameSettings& s) { s.Tiefe = 18, s.BlockSet = 1, s.Schwierigkeit = 15; }},
        {"difficulty 16 above 15", "Tiefe=18\r\nBlockSet=0\r\nSchwierigkeit=16\r\n",
         [](TGameSettings& s) { s.Tiefe = 18, s.BlockSet = 0; }},
        {"difficulty at the hard set's limit", "Tiefe=18\r\nSchwierigkeit=14\r\n",
         [](TGameSettings& s) { s.Tiefe = 18; }},
        {"difficulty below the hard set's limit", "Tiefe=18\r\nSchwierigkeit=13\r\n",
         [](TGameSettings& s) { s.Tiefe = 18, s.Schwierigkeit = 13; }},
        {"difficulty 1 in the shallowest hard pit", "Tiefe=6\r\nSchwierigkeit=1\r\n",
         [](TGameSettings& s) { s.Tiefe = 6, s.Schwierigkeit = 1; }},
        {"difficulty 2 in the shallowest hard pit", "Tiefe=6\r\nSchwierigkeit=2\r\n",
         [](TGameSettings& s) { s.Tiefe = 6; }},
        {"limit of the depth that fell back", "Tiefe=30\r\nSchwierigkeit=8\r\n",
         [](TGameSettings&) {}},
        {"limit of the piece set that fell back", "Tiefe=7\r\nBlockSet=9\r\nSchwierigkeit=4\r\n",
         [](TGameSettings& s) { s.Tiefe = 7; }},
        {"difficulty -1", "Schwierigkeit=-1\r\n", [](TGameSettings&) {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Fresh for each row and not the defaults, so that a refused value has to be put back to
        // its default and cannot pass by being left alone.
        TGameSettings settings = Unusual();
        TDepthColours colours = Defaults;
        ReadSettings("[Einstellungen]\r\n" + row.Keys, settings, colours);
        TGameSettings expected;
        row.Expect(expected);
        EXPECT_EQ(Describe(settings), Describe(expected));
    }
}

TEST(ConfigFileLoad, TakesOnlyTheWellFormedColourGroups) {
    const std::string g1 = "00000001", g2 = "00000002", g3 = "00000003";
    std::string all;
    // Group i holds i in decimal digits, filled up with zeros to eight characters: 1 gives
    // 00000001, 18 gives 00000018.
    for (int i = 1; i <= 18; ++i)
        all += i < 10 ? "0000000" + std::to_string(i) : "000000" + std::to_string(i);
    struct Row {
        const char* Name;
        std::string Farben;
        std::vector<std::pair<int, uint32_t>> Taken; // depth, colour; all others keep theirs
    };
    std::vector<std::pair<int, uint32_t>> allTaken;
    // The same eighteen groups as values. The reader takes the digits as hexadecimal, so from 10
    // on the value is no longer i: 10 gives 0x10 + 0 = 16, and 18 gives 0x10 + 8 = 24, which is
    // 0x18.
    for (int i = 1; i <= 18; ++i) allTaken.push_back({i, i < 10 ? i : 0x10 + i - 10});
    // Groups are eight characters each, and group n is the colour of depth n. A bad group costs
    // only itself, because those behind it keep their place: "0000 002" is eight characters long,
    // so group 3 is still read. A group cut short ends the list: with six digits left for group 3,
    // depths 3 to 18 keep their colours. Lower-case digits and a high byte other than 00 make a
    // group bad, blanks around the whole value do not count, and a nineteenth group is ignored.
    const Row rows[] = {
        {"all eighteen", all, allTaken},
        {"longer than 144", all + "00FFFFFF", allTaken},
        {"empty value", "", {}},
        {"incomplete group and those after", g1 + g2 + "000003", {{1, 1}, {2, 2}}},
        {"lower-case digits", "00abcdef" + g2, {{2, 2}}},
        {"letter beyond F", "00FF00G0" + g2 + g3, {{2, 2}, {3, 3}}},
        {"blank inside a group", g1 + "0000 002" + g3, {{1, 1}, {3, 3}}},
        {"sign inside a group", g1 + "-0000002" + g3, {{1, 1}, {3, 3}}},
        {"non-zero high byte", "01000000" + g2 + "80000003", {{2, 2}}},
        {"blanks around the value", " " + g1 + " ", {{1, 1}}},
        {"highest RGB value", "00FFFFFF", {{1, 0xFFFFFF}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TGameSettings settings;
        TDepthColours colours = Defaults;
        ReadSettings("[Einstellungen]\r\nFarben=" + row.Farben + "\r\n", settings, colours);
        // Starts from the colours the read began with, so depths without a good group have to come
        // out untouched, and so does depth 0, which has no group at all.
        TDepthColours expected = Defaults;
        for (const auto& [depth, colour] : row.Taken) expected[depth] = colour;
        EXPECT_EQ(colours, expected);
    }
}

TEST(ConfigFileSave, WritesAFreshFileInTheWindowsEditionsBytes) {
    const std::string bytes = WriteSettings("", TGameSettings{}, Defaults);
    EXPECT_EQ(bytes, DefaultFile);
    const std::vector<std::string> lines = Lines(bytes);
    // One section line and thirteen keys.
    ASSERT_EQ(lines.size(), 14u);
    // Eighteen groups of eight digits make the 144. The name, the equals sign and the \r that
    // Lines leaves on the line add 8, so the line is 152 characters long.
    EXPECT_EQ(lines[13].size(), std::string("Farben=\r").size() + 144);
    // The 7 skips "Farben=", and the 24 takes the first three groups, which are depths 1 to 3. The
    // colour of depth 0 is not written.
    EXPECT_EQ(lines[13].substr(7, 24), "00FF00FF008000FF00800080");
}

TEST(ConfigFileSave, ReadsBackWhatItWrote) {
    TDepthColours colours = Defaults;
    // The two ends of the colour range sit at the two ends of the list. Between them goes a colour
    // that needs leading zeros to fill its group: 0x0158E9 has to be written as 000158E9.
    colours[1] = 0x000000;
    colours[18] = 0xFFFFFF;
    colours[9] = 0x0158E9;
    const std::string bytes = WriteSettings("", Unusual(), colours);
    // Reading starts from the defaults and not from what was written, so a changed value that got
    // lost on the way shows in the comparison.
    TGameSettings settings;
    TDepthColours read = Defaults;
    ReadSettings(bytes, settings, read);
    EXPECT_EQ(Describe(settings), Describe(Unusual()));
    EXPECT_EQ(read, colours);
}

TEST(ConfigFileSave, SavingTwiceGivesTheSameBytesAndAWidthOnlyItsLine) {
    TempFolder dir;
    TConfigFile config;
    config.SetDir(dir.Path);
    const fs::path file = dir.Path / "3DKavorn.ini";
    // The first save makes the file, the second finds it there. Writing the same values over it
    // must not change a byte.
    ASSERT_TRUE(config.Save(TGameSettings{}, Defaults).Ok);
    const std::string first = ReadBytes(file);
    ASSERT_TRUE(config.Save(TGameSettings{}, Defaults).Ok);
    EXPECT_EQ(ReadBytes(file), first);

    // Only the width differs from what was saved, so only its line may change.
    TGameSettings wider;
    wider.Breite = 7;
    ASSERT_TRUE(config.Save(wider, Defaults).Ok);
    const std::vector<std::string> before = Lines(first), after = Lines(ReadBytes(file));
    // Has to hold before the loop, which reaches into the new lines by the index of the old ones.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i]);
        if (before[i] == "Breite=5\r")
            EXPECT_EQ(after[i], "Breite=7\r");
        else
            EXPECT_EQ(after[i], before[i]);
    }
}

TEST(ConfigFileSave, AHandWrittenFileReadsTheSameAndSurvivesASave) {
    // Keys in another order, names in other cases, LF line ends, a comment, blanks, and
    // foreign sections before and after ours.
    const std::string handWritten = "; hand-written\n"
                                    "[Fenster]\n"
                                    "Breite=640\n"
                                    "\n"
                                    "[EINSTELLUNGEN]\n"
                                    "farben = " +
                                    DefaultFile.substr(DefaultFile.find("Farben=") + 7, 144) +
                                    "\n"
                                    "FehlerAnzeige=0\n"
                                    "Vorschau=0\n"
                                    "Wertung=1\n"
                                    "Animation=1\n"
                                    "Ton=1\n"
                                    "Szenario=0\n"
                                    "BlockSet=2\n"
                                    "Schwierigkeit=0\n"
                                    "LEVEL=5\n"
                                    "Tiefe=12\n"
                                    "H\xD6HE=5\n"
                                    "  Breite = 5\n"
                                    "\n"
                                    "[Highscore]\n"
                                    "Name=M\xFCller\n";
    // Both reads begin from the same settings, and their colours begin at zero instead of the
    // defaults. If the hand-written colour line were missed, those zeros would reach the
    // WriteSettings below and the bytes would no longer match.
    TGameSettings fromHand = Unusual(), fromSaved = Unusual();
    TDepthColours coloursFromHand{}, coloursFromSaved{};
    ReadSettings(handWritten, fromHand, coloursFromHand);
    ReadSettings(DefaultFile, fromSaved, coloursFromSaved);
    EXPECT_EQ(Describe(fromHand), Describe(fromSaved));
    EXPECT_EQ(coloursFromHand, coloursFromSaved);

    // No value differs from what the text says, so no line is rewritten: order, spelling, blanks,
    // LF line ends and the foreign sections come back byte for byte.
    EXPECT_EQ(WriteSettings(handWritten, fromHand, coloursFromHand), handWritten);
    TGameSettings changed = fromHand;
    changed.Breite = 4;
    std::string expected = handWritten;
    // Two blanks, the name, the equals sign between its blanks and the digit are the 12
    // characters. The leading blanks make the search pass over "Breite=640" in [Fenster], which
    // must not change. The line keeps its own blanks around the new value.
    expected.replace(expected.find("  Breite = 5"), 12, "  Breite = 4");
    EXPECT_EQ(WriteSettings(handWritten, changed, coloursFromHand), expected);
}

TEST(ConfigFileSave, AppendsMissingKeysToTheSectionInTheirOrder) {
    // The section holds two keys out of their usual order and ends with an empty line before the
    // next section. The last line of the text has no line end.
    const std::string before = "[Einstellungen]\r\n"
                               "Ton=0\r\n"
                               "Breite=6\r\n"
                               "\r\n"
                               "[Andere]\r\n"
                               "X=1";
    // These agree with the two lines that are present, so both stay as they are. The other eleven
    // keys are missing and get their defaults.
    TGameSettings settings;
    settings.Breite = 6;
    settings.Ton = false;
    // The new keys go behind the last key and before the empty line that parts the sections. They
    // follow the order of a fresh file, less the two that exist already, and X=1 still has no line
    // end.
    const std::string expected = "[Einstellungen]\r\n"
                                 "Ton=0\r\n"
                                 "Breite=6\r\n"
                                 "H\xF6he=5\r\n"
                                 "Tiefe=12\r\n"
                                 "Level=5\r\n"
                                 "Schwierigkeit=0\r\n"
                                 "BlockSet=2\r\n"
                                 "Szenario=0\r\n"
                                 "Animation=1\r\n"
                                 "Wertung=1\r\n"
                                 "Vorschau=0\r\n"
                                 "FehlerAnzeige=0\r\n" +
                                 DefaultFile.substr(DefaultFile.find("Farben=")) +
                                 "\r\n"
                                 "[Andere]\r\n"
                                 "X=1";
    EXPECT_EQ(WriteSettings(before, settings, Defaults), expected);
    // A text without the section gets it at its end, parted from the foreign lines by an empty
    // one.
    EXPECT_EQ(WriteSettings("; mine\r\n[Andere]\r\nX=1\r\n", TGameSettings{}, Defaults),
              "; mine\r\n[Andere]\r\nX=1\r\n\r\n" + DefaultFile);
}

TEST(ConfigFileSave, CreatesTheFolderAndTheFile) {
    TempFolder dir;
    TConfigFile config;
    // Neither of the two folders exists yet, so the save has to make both.
    config.SetDir(dir.Path / "share" / "3dkavorn");
    const TSaveResult result = config.Save(Unusual(), Defaults);
    EXPECT_TRUE(result.Ok);
    // The whole file is what WriteSettings gives, so a save of these settings adds no [Tasten]
    // section.
    EXPECT_EQ(ReadBytes(dir.Path / "share" / "3dkavorn" / "3DKavorn.ini"),
              WriteSettings("", Unusual(), Defaults));
    TGameSettings settings;
    TDepthColours colours = Defaults;
    config.Load(settings, colours);
    EXPECT_EQ(Describe(settings), Describe(Unusual()));
}

TEST(ConfigFileSave, KeepsThePlayersKeysInTheirOwnSectionBehindTheSettings) {
    TempFolder dir;
    TConfigFile config;
    config.SetDir(dir.Path);
    TGameSettings chosen = Unusual();
    // This one changed key makes the save write the [Tasten] section; with Unusual() as it stands
    // the file ends behind the settings.
    chosen.Keys.SetKey(TGameCommand::DrehenXVor, VK::Numpad0 + 7);
    ASSERT_TRUE(config.Save(chosen, Defaults).Ok);
    const std::string bytes = ReadBytes(dir.Path / "3DKavorn.ini");
    const std::string settingsPart = WriteSettings("", Unusual(), Defaults);
    EXPECT_EQ(bytes.substr(0, settingsPart.size()), settingsPart);
    // The search starts behind the settings, whose last line has its own \r\n. The \r\n that the
    // pattern begins with is therefore the empty line between the sections. Links was not changed
    // here and is written all the same, so the section is more than a list of differences.
    EXPECT_NE(bytes.find("\r\n[Tasten]\r\nLinks=Left\r\n", settingsPart.size()), std::string::npos);
    EXPECT_NE(bytes.find("\r\nDrehenXVor=Num7\r\n"), std::string::npos);
    TGameSettings settings;
    TDepthColours colours = Defaults;
    config.Load(settings, colours);
    EXPECT_EQ(settings.Keys, chosen.Keys);
}

TEST(ConfigFileSave, UsesTheFileFoundWhateverItsCase) {
    TempFolder dir;
    const std::string old = "[einstellungen]\r\nBREITE=4\r\n";
    // Linux file systems commonly tell this name from 3DKavorn.ini. Opening only the usual name
    // would miss the file, and a save would then put a second one beside it.
    WriteBytes(dir.Path / "3DKAVORN.INI", old);
    TConfigFile config;
    config.SetDir(dir.Path);
    TGameSettings settings;
    TDepthColours colours = Defaults;
    config.Load(settings, colours);
    EXPECT_EQ(settings.Breite, 4);
    settings.Breite = 6;
    ASSERT_TRUE(config.Save(settings, colours).Ok);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"3DKAVORN.INI"});
    EXPECT_EQ(ReadBytes(dir.Path / "3DKAVORN.INI").substr(0, 35),
              "[einstellungen]\r\nBREITE=6\r\nH\xF6he=5\r\n");
}

TEST(ConfigFileSave, KeepsTheFilesPermissionsAndItsLink) {
    TempFolder dir;
    fs::create_directories(dir.Path / "real");
    WriteBytes(dir.Path / "real" / "kavorn.ini", "[X]\r\n");
    // Mode 0640 has to survive the save. A rename puts a new file with a mode of its own in place
    // of the old one, and a rename onto the link's name would replace the link itself. So the save
    // has to carry the mode over and go to the link's target.
    fs::permissions(dir.Path / "real" / "kavorn.ini",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(dir.Path / "real" / "kavorn.ini", dir.Path / "3DKavorn.ini");
    TConfigFile config;
    config.SetDir(dir.Path);
    ASSERT_TRUE(config.Save(TGameSettings{}, Defaults).Ok);
    EXPECT_TRUE(fs::is_symlink(dir.Path / "3DKavorn.ini"));
    EXPECT_EQ(ReadBytes(dir.Path / "real" / "kavorn.ini"), "[X]\r\n\r\n" + DefaultFile);
    EXPECT_EQ(fs::status(dir.Path / "real" / "kavorn.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::vector<std::string>{"kavorn.ini"}, [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path / "real"))
            names.push_back(e.path().filename().string());
        return names;
    }()) << "no temporary file is left";
}

TEST(ConfigFileSave, ALeftoverTemporaryFileIsReplaced) {
    TempFolder dir;
    // What a save cut off before its rename can leave behind. The next save must neither stop at
    // it nor let any of its bytes into the settings.
    WriteBytes(dir.Path / "3DKavorn.ini.tmp", "half a file");
    TConfigFile config;
    config.SetDir(dir.Path);
    ASSERT_TRUE(config.Save(TGameSettings{}, Defaults).Ok);
    EXPECT_EQ(dir.Names(), std::set<std::string>{"3DKavorn.ini"});
    EXPECT_EQ(ReadBytes(dir.Path / "3DKavorn.ini"), DefaultFile);
}

// Read-only means without write bits: that holds even for a user (root) whom the system
// would let write, so these cases run for every user.
TEST(ConfigFileSave, AFileOrFolderThatCannotBeWrittenStaysAsItWas) {
    struct Row {
        const char* Name;
        bool FileExists;
        fs::perms FilePerms;
        fs::perms FolderPerms;
    };
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    const fs::perms readWrite = readOnly | fs::perms::owner_write;
    // The execute bit stays, because without it the files in the folder could not be reached at
    // all, and the row would test more than the missing write bit.
    const fs::perms folderReadOnly = fs::perms::owner_read | fs::perms::owner_exec;
    const Row rows[] = {
        {"read-only file", true, readOnly, fs::perms::owner_all},
        {"writable file in a read-only folder", true, readWrite, folderReadOnly},
        {"no file in a read-only folder", false, readWrite, folderReadOnly},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TempFolder dir;
        const fs::path folder = dir.Path / "data";
        fs::create_directories(folder);
        const std::string old = "[Einstellungen]\r\nBreite=4\r\n";
        if (row.FileExists) {
            WriteBytes(folder / "3DKavorn.ini", old);
            fs::permissions(folder / "3DKavorn.ini", row.FilePerms);
        }
        // Only after the file is made: a folder without its write bit takes no new file from an
        // ordinary user.
        fs::permissions(folder, row.FolderPerms);
        TConfigFile config;
        config.SetDir(folder);
        const TSaveResult result = config.Save(Unusual(), Defaults);
        EXPECT_FALSE(result.Ok);
        // A failed save still names the file that it was meant to write, so the caller can tell
        // the player which one it is.
        EXPECT_EQ(result.Path, (folder / "3DKavorn.ini").string());
        // Gives the write bit back, since an ordinary user cannot delete what lies in a folder
        // without it.
        fs::permissions(folder, fs::perms::owner_all);
        if (row.FileExists) {
            EXPECT_EQ(ReadBytes(folder / "3DKavorn.ini"), old);
            // The mode has to be the old one too: a save must not get its way by adding a write
            // bit to the file.
            EXPECT_EQ(fs::status(folder / "3DKavorn.ini").permissions(), row.FilePerms);
        }
        EXPECT_EQ(fs::exists(folder / "3DKavorn.ini"), row.FileExists);
        EXPECT_FALSE(fs::exists(folder / "3DKavorn.ini.tmp"));
    }
}

// A folder that cannot be made: its parent is a file. The system refuses this to every user.
TEST(ConfigFileSave, AFolderThatCannotBeMadeFails) {
    TempFolder dir;
    WriteBytes(dir.Path / "plain", "x");
    TConfigFile config;
    config.SetDir(dir.Path / "plain" / "3dkavorn");
    const TSaveResult result = config.Save(TGameSettings{}, Defaults);
    EXPECT_FALSE(result.Ok);
    // The result names the path that was wanted, though neither its folder nor the file could come
    // into being.
    EXPECT_EQ(result.Path, (dir.Path / "plain" / "3dkavorn" / "3DKavorn.ini").string());
    EXPECT_EQ(ReadBytes(dir.Path / "plain"), "x");
}

TEST(ConfigFileSave, ASettingsFileThatIsAFolderIsNeitherReadNorReplaced) {
    TempFolder dir;
    // The folder within shows afterwards whether anything was cleared away to make room for a
    // file.
    fs::create_directories(dir.Path / "3DKavorn.ini" / "inside");
    TConfigFile config;
    config.SetDir(dir.Path);
    TGameSettings settings = Unusual();
    TDepthColours colours = Defaults;
    config.Load(settings, colours);
    EXPECT_EQ(Describe(settings), Describe(TGameSettings{}));
    EXPECT_FALSE(config.Save(settings, colours).Ok);
    EXPECT_TRUE(fs::is_directory(dir.Path / "3DKavorn.ini" / "inside"));
}

// A file that an editor on Linux saved in UTF-8: "Höhe" is C3 B6, and so is the comment's "ö".
TEST(ConfigFileUtf8, AFileFromAUtf8EditorKeepsItsHeightAndGetsOneHoeheLine) {
    TempFolder dir;
    // The literal is split behind \x9F because the next letter, e, is a hexadecimal digit and
    // would be drawn into the escape.
    const std::string utf8 = "; Gr\xC3\xB6\xC3\x9F"
                             "e des Schachts\n"
                             "[Einstellungen]\n"
                             "Breite=7\n"
                             "H\xC3\xB6he=4\n"
                             "Tiefe=6\n";
    // The three names are bound to the members of TLoaded by position, so another order of the
    // members there changes what they mean here.
    auto [config, settings, colours] = LoadBytes(dir, utf8);
    TGameSettings expected;
    expected.Breite = 7;
    expected.Hoehe = 4;
    expected.Tiefe = 6;
    EXPECT_EQ(Describe(settings), Describe(expected));

    ASSERT_TRUE(config.Save(settings, colours).Ok);
    const std::string saved = ReadBytes(dir.Path / "3DKavorn.ini");
    // The ö of the key shrinks to the byte F6, while the comment keeps its UTF-8 bytes and the old
    // lines keep their LF. The missing keys, from Level to Farben, come behind them with \r\n.
    EXPECT_EQ(saved, "; Gr\xC3\xB6\xC3\x9F"
                     "e des Schachts\n"
                     "[Einstellungen]\n"
                     "Breite=7\n"
                     "H\xF6he=4\n"
                     "Tiefe=6\n" +
                         DefaultFile.substr(DefaultFile.find("Level=")));
    // The lone F6 is no valid UTF-8, so from now on the file reads as Windows-1252. The height has
    // to be found that way too, and a further save has nothing left to change.
    TGameSettings again = Unusual();
    config.Load(again, colours);
    EXPECT_EQ(Describe(again), Describe(expected));
    ASSERT_TRUE(config.Save(again, colours).Ok);
    EXPECT_EQ(ReadBytes(dir.Path / "3DKavorn.ini"), saved);
}

TEST(ConfigFileUtf8, ReadsHoeheInUtf8AndAWindows1252FileAsBefore) {
    // The whole text decides the encoding, not the one line. A single byte that cannot be UTF-8,
    // such as F6 before h or FC before l, makes it Windows-1252, and C3 B6 is then two characters
    // and no ö. So the last row ends at the default 5 and not at its 3, and in the row before it
    // the 4 of the real line counts.
    const struct {
        const char* Name;
        std::string Keys; // lines of section "Einstellungen"
        int32_t Hoehe;
    } rows[] = {
        {"UTF-8", "H\xC3\xB6he=4\n", 4},
        {"UTF-8 in capitals", "H\xC3\x96HE=4\n", 4},
        {"UTF-8 beside a character Windows-1252 lacks", "; \xC5\x82\nH\xC3\xB6he=4\n", 4},
        {"Windows-1252", "H\xF6he=4\r\n", 4},
        {"Windows-1252 after a UTF-8 look-alike", "H\xC3\xB6he=3\r\nH\xF6he=4\r\n", 4},
        {"UTF-8 look-alike in a Windows-1252 file", "H\xC3\xB6he=3\r\n; M\xFCller\r\n", 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TGameSettings settings = Unusual();
        TDepthColours colours = Defaults;
        ReadSettings("[Einstellungen]\r\n" + row.Keys, settings, colours);
        EXPECT_EQ(settings.Hoehe, row.Hoehe);
    }
}

TEST(ConfigFileUtf8, SavingRespellsOnlyAUtf8HoeheLine) {
    auto withHoehe = [](const std::string& line) {
        std::string file = DefaultFile;
        // The eight bytes replaced are H, F6, h, e, the equals sign, 5, \r and \n. The change is
        // made on a copy, so DefaultFile stays whole for the other rows.
        return file.replace(file.find("H\xF6he=5\r\n"), 8, line);
    };
    // In a UTF-8 file only the ö of the key is respelt, in capitals from C3 96 to D6, while the
    // blanks around it and a UTF-8 comment stay. The last row has an F6 already and so counts as
    // Windows-1252: the look-alike keeps its 3, and only the real line goes from 5 to 7.
    const struct {
        const char* Name;
        std::string Before;
        int32_t Hoehe;
        std::string After;
    } rows[] = {
        {"UTF-8, same height", withHoehe("H\xC3\xB6he=5\r\n"), 5, DefaultFile},
        {"UTF-8 in capitals, new height", withHoehe("  H\xC3\x96HE = 5\r\n"), 6,
         withHoehe("  H\xD6HE = 6\r\n")},
        {"UTF-8 comment kept", withHoehe("H\xC3\xB6he=5\r\n; f\xC3\xBCr Linux\r\n"), 3,
         withHoehe("H\xF6he=3\r\n; f\xC3\xBCr Linux\r\n")},
        {"Windows-1252 with a UTF-8 look-alike", withHoehe("H\xC3\xB6he=3\r\nH\xF6he=5\r\n"), 7,
         withHoehe("H\xC3\xB6he=3\r\nH\xF6he=7\r\n")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TGameSettings settings;
        settings.Hoehe = row.Hoehe;
        const std::string saved = WriteSettings(row.Before, settings, Defaults);
        EXPECT_EQ(saved, row.After);
        // The saved text has to give the same settings back, although the F6 in it means that it
        // is no longer read as UTF-8.
        TGameSettings back = Unusual();
        TDepthColours colours = Defaults;
        ReadSettings(saved, back, colours);
        EXPECT_EQ(Describe(back), Describe(settings));
    }
}

// The 0xBB in a bad key line is all that keeps this file from being UTF-8, and its "Höhe" in
// UTF-8 is no height while the file reads as Windows-1252. Written alone, the keys take the
// 0xBB away, and the look-alike would become the height. The game's save writes the settings
// first: their "Höhe" line in Windows-1252 keeps the file as it read, and the player's height.
TEST(ConfigFileUtf8, KeysReplacingTheOnlyWindows1252ByteLeaveTheHeightAsItWas) {
    TempFolder dir;
    const std::string before = "[Einstellungen]\r\n"
                               "H\xC3\xB6he=4\r\n"
                               "[Tasten]\r\n"
                               "Links=hts=\xBB\r\n";
    auto [config, settings, colours] = LoadBytes(dir, before);
    // The height is the default 5 here, so the 4 in the file was not taken.
    EXPECT_EQ(Describe(settings), Describe(TGameSettings{}));
    EXPECT_EQ(settings.Keys, TKeyMap::Builtin()) << "no key is called \"hts=\xBB\"";
    settings.Keys.SetKey(TGameCommand::Pause, VK::Numpad0);

    // A counter-check on a copy of the text; the file on disk stays as it is for the real save
    // below.
    TIniText keysAlone(before);
    WriteKeys(keysAlone, settings.Keys);
    TGameSettings flipped = Unusual();
    ReadSettings(keysAlone, flipped, colours);
    EXPECT_EQ(flipped.Hoehe, 4) << "written alone, the keys make the file UTF-8";

    ASSERT_TRUE(config.Save(settings, colours).Ok);
    const std::string saved = ReadBytes(dir.Path / "3DKavorn.ini");
    // The look-alike counts as no key, so it stays and all thirteen keys follow it, the true
    // height of 5 among them. [Tasten] comes right behind them because the file had no empty line
    // there, and the Links value that named no key gives way to the key in force.
    const std::string settingsPart = "[Einstellungen]\r\nH\xC3\xB6he=4\r\n" +
                                     DefaultFile.substr(DefaultFile.find("Breite=")) +
                                     "[Tasten]\r\nLinks=Left\r\n";
    EXPECT_EQ(saved.substr(0, settingsPart.size()), settingsPart);
    TGameSettings back = Unusual();
    config.Load(back, colours);
    EXPECT_EQ(Describe(back), Describe(settings));
    EXPECT_EQ(back.Keys, settings.Keys);
}

// ---- files that editors, disks and other programs leave ----

TEST(ConfigFileBom, AFileSavedAsUtf8WithBomIsReadAndKeepsItsMarkAndOneSection) {
    // As a Windows editor saves it: the mark, then UTF-8 ("Höhe" is C3 B6).
    const std::string bom = "\xEF\xBB\xBF";
    const std::string file = bom + "[Einstellungen]\r\n"
                                   "Breite=7\r\n"
                                   "H\xC3\xB6he=4\r\n"
                                   "Tiefe=9\r\n";
    TempFolder dir;
    TLoaded loaded = LoadBytes(dir, file);
    EXPECT_EQ(loaded.Settings.Breite, 7);
    EXPECT_EQ(loaded.Settings.Hoehe, 4);
    EXPECT_EQ(loaded.Settings.Tiefe, 9);
    EXPECT_EQ(loaded.Settings.StartLevel, TGameSettings{}.StartLevel) << "missing: its default";

    ASSERT_TRUE(loaded.Config.Save(loaded.Settings, loaded.Colours).Ok);
    const std::string saved = ReadBytes(dir / "3DKavorn.ini");
    EXPECT_EQ(saved.substr(0, 3), bom);
    // The section line takes 17 bytes and the width 10, right behind the three of the mark. If the
    // mark were taken for part of the first line, the section would not be found and the save
    // would append a second one, which the count below would show.
    EXPECT_EQ(saved.substr(3, 27), "[Einstellungen]\r\nBreite=7\r\n");
    size_t sections = 0;
    for (size_t at = saved.find("[Einstellungen]"); at != std::string::npos;
         at = saved.find("[Einstellungen]", at + 1))
        ++sections;
    EXPECT_EQ(sections, 1u);
    EXPECT_EQ(saved.find("H\xC3\xB6he"), std::string::npos) << "the one Höhe line, respelt";
    EXPECT_NE(saved.find("H\xF6he=4\r\n"), std::string::npos);
    // The bytes function does the same as the file.
    EXPECT_EQ(WriteSettings(file, loaded.Settings, loaded.Colours).substr(0, 30),
              saved.substr(0, 30));
}

TEST(ConfigFileOddFiles, NoRegularFileOrAFileAboveAMegabyteIsReadOrWrittenOver) {
    struct Case {
        const char* Name;
        // Puts the odd file at the given path. A std::function, since some of these makers carry a
        // size with them.
        std::function<void(const fs::path&)> Make;
        SafeFile::ReadStatus Read;
    };
    // Makes a file that begins with valid settings and is then stretched by truncate, which fills
    // it up with zero bytes. The width of 7 is there to give the reader away: if such a file were
    // read after all, the settings would not show the default 5.
    auto sized = [](off_t size) {
        return [size](const fs::path& p) {
            WriteBytes(p, "[Einstellungen]\r\nBreite=7\r\n");
            ASSERT_EQ(::truncate(p.c_str(), size), 0);
        };
    };
    // A plain open of a pipe for reading waits until somebody writes, and /dev/zero has no end, so
    // a loader that read first and checked afterwards would hang. The size limit itself is
    // allowed: 1048576 bytes are read, 1048577 are too large.
    const Case cases[] = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         SafeFile::ReadStatus::NotRegular},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         SafeFile::ReadStatus::NotRegular},
        {"a sparse file of 2 GB", sized(off_t{2} << 30), SafeFile::ReadStatus::TooLarge},
        {"one byte above 1 MB", sized((1 << 20) + 1), SafeFile::ReadStatus::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        c.Make(dir / "3DKavorn.ini");
        // lstat looks at the link itself. stat would follow it to /dev/zero and not notice if the
        // link had been replaced.
        struct stat before {};
        ASSERT_EQ(::lstat((dir / "3DKavorn.ini").c_str(), &before), 0);
        TConfigFile config;
        config.SetDir(dir.Path);
        TGameSettings settings = Unusual();
        TDepthColours colours = Defaults;
        EXPECT_EQ(config.Load(settings, colours), c.Read);
        EXPECT_EQ(settings.Breite, TGameSettings{}.Breite) << "the defaults";
        EXPECT_FALSE(config.Save(settings, colours).Ok) << "refused, and told";
        struct stat after {};
        ASSERT_EQ(::lstat((dir / "3DKavorn.ini").c_str(), &after), 0);
        // A save by rename would put another inode under this name, so the same inode and size
        // tell that the old entry is still in place.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(dir.Names(), std::set<std::string>{"3DKavorn.ini"});
    }
    // A file at the limit is still the game's.
    TempFolder dir;
    // Behind the 27 bytes of settings there are only zero bytes up to the limit, and they must not
    // spoil the width that stands before them.
    sized(1 << 20)(dir / "3DKavorn.ini");
    TLoaded loaded;
    loaded.Config.SetDir(dir.Path);
    EXPECT_EQ(loaded.Config.Load(loaded.Settings, loaded.Colours), SafeFile::ReadStatus::Read);
    EXPECT_EQ(loaded.Settings.Breite, 7);
}

TEST(ConfigFileSave, AKillBetweenWriteAndRenameLeavesTheOldSettings) {
    TempFolder dir;
    WriteBytes(dir / "3DKavorn.ini", DefaultFile);
    // The child plays the game that dies in the middle of a save. It has to leave through _exit,
    // as a child that returned from here would run on through the remaining tests as a second
    // process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TConfigFile config;
        config.SetDir(dir.Path);
        // Save calls this in place of the real rename, so the process ends with the old file not
        // yet replaced. The code 5 proves that the save came this far; the 0 further down would
        // mean that it never asked for the rename.
        config.Rename = [](const fs::path&, const fs::path&) -> bool { ::_exit(5); };
        TGameSettings wide;
        wide.Breite = 7;
        config.Save(wide, Defaults);
        ::_exit(0);
    }
    // The file may be looked at only once the child is gone. Its exit code has a meaning only if
    // it ended by itself and not by a signal, so that is asked first.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5);
    EXPECT_EQ(ReadBytes(dir / "3DKavorn.ini"), DefaultFile);
}
