// SPDX-License-Identifier: GPL-3.0-or-later
// Where the player's files live, and finding them whatever the case of their names.
#include "storage/DataFolder.h"
#include "support/RowName.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The lookup reads its variables through a function it is given, so each row supplies its own
// small environment and the real one is neither read nor changed. An absolute XDG_DATA_HOME wins;
// unset, empty and relative values fall back to .local/share below HOME. The program's own folder
// name is appended either way.
TEST(PlayerDataFolder, FollowsXdgDataHomeElseTheHomeFolder) {
    struct Row {
        const char* Name;
        std::map<std::string, std::string> Env;
        const char* Expected;
    };
    const Row rows[] = {
        {"xdg set", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/3dkavorn"},
        {"xdg unset", {{"HOME", "/home/p"}}, "/home/p/.local/share/3dkavorn"},
        {"xdg empty",
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/3dkavorn"},
        {"xdg relative",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/3dkavorn"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Gives nullptr for an absent name, as getenv does, so "unset" and "empty" stay two
        // different cases. The pointer refers into row.Env, which outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = row.Env.find(name);
            return it == row.Env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(PlayerDataFolder(env), fs::path(row.Expected));
    }
}

TEST(FindFileNoCase, FindsAFileWhoseNameDiffersOnlyInCase) {
    TempFolder dir;
    dir.Touch("HIGHSCOR.DAT");
    // Paths compare by their text, so the result must carry the spelling on disk and not the one
    // asked for.
    EXPECT_EQ(FindFileNoCase(dir.Path, "Highscor.dat"), dir.Path / "HIGHSCOR.DAT");
}

// Without regard to case both files match, and a directory lists its entries in no fixed order, so
// the exact name has to win explicitly. With no match at all, the name comes back as asked, ready
// to be created.
TEST(FindFileNoCase, PrefersTheExactNameAndElseNamesTheNewFile) {
    TempFolder dir;
    dir.Touch("3DKAVORN.INI");
    dir.Touch("3DKavorn.ini");
    EXPECT_EQ(FindFileNoCase(dir.Path, "3DKavorn.ini"), dir.Path / "3DKavorn.ini");
    EXPECT_EQ(FindFileNoCase(dir.Path, "Highscor.Bak"), dir.Path / "Highscor.Bak");
}

TEST(FindFileNoCase, AMissingFolderGivesThePlaceOfANewFile) {
    EXPECT_EQ(FindFileNoCase("/nonexistent/kavorn", "Highscor.dat"),
              fs::path("/nonexistent/kavorn/Highscor.dat"));
}

TEST(SameNameNoCase, FoldsAsciiAndLatinLettersOnly) {
    // In UTF-8 ö and Ö take two bytes each, so folding single ASCII bytes would not match them.
    EXPECT_TRUE(SameNameNoCase("höhe.txt", "HÖHE.TXT"));
    // A name that is merely the beginning of the other is no match.
    EXPECT_FALSE(SameNameNoCase("Highscor.dat", "Highscor.da"));
    EXPECT_FALSE(SameNameNoCase("a-b", "a_b"));
}

// ---- where the sound cues are looked up ----

struct TCueSearchCase {
    std::string Name;
    // Two further words change the working folder instead of adding a file:
    // "work-folder-of-that-name" and "no-work".
    std::vector<std::string> Holding; // where a file is: work, data, installed, program
    std::string Expected;             // the file found, relative to the test's folder; "" none
    // The name written to disk; the search asks for "Level.mid" whatever stands here.
    std::string FileName = "Level.mid";
    friend void PrintTo(const TCueSearchCase& c, std::ostream* os) { *os << c.Name; }
};

class CueSearch : public ::testing::TestWithParam<TCueSearchCase> {};

TEST_P(CueSearch, TakesTheFirstFolderInOrderThatHoldsTheCue) {
    const TCueSearchCase& c = GetParam();
    TempFolder root;
    // An installed game: prefix/games/kavorn, its cues in prefix/share/3dkavorn.
    const std::map<std::string, std::string> folders = {{"work", "work"},
                                                        {"data", "data"},
                                                        {"installed", "prefix/share/3dkavorn"},
                                                        {"program", "prefix/games"}};
    // All four folders exist at first, even those that hold nothing, so a row differs from the
    // others only by what Holding does.
    for (const auto& [key, folder] : folders) fs::create_directories(root.Path / folder);
    for (const std::string& where : c.Holding) {
        // Makes a folder called Level.mid. Checking only that the path exists would stop here and
        // hand back something that cannot be played.
        if (where == "work-folder-of-that-name") {
            fs::create_directories(root.Path / "work" / "Level.mid");
            continue;
        }
        if (where == "no-work") {
            fs::remove_all(root.Path / "work");
            continue;
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the search. A misspelt word makes at() throw, which fails the test.
        std::ofstream(root.Path / folders.at(where) / c.FileName) << "MThd";
    }
    // Only three folders go in: the installed one is derived from the program's, prefix/games
    // leading to prefix/share/3dkavorn.
    const fs::path found = FindInFolders(
        CueFolders(root.Path / "work", root.Path / "data", root.Path / "prefix/games"),
        "Level.mid");
    // Needs its own branch, because root.Path / "" is not an empty path.
    if (c.Expected.empty())
        EXPECT_TRUE(found.empty()) << found;
    else
        EXPECT_EQ(found, root.Path / c.Expected);
}

// The rows with one folder show that each is searched; those with several drop folders from the
// front and so pin the order: work, data, installed, program. In the capitals row LEVEL.MID is
// found by asking for Level.mid, and the result keeps the capitals.
INSTANTIATE_TEST_SUITE_P(
    Folders, CueSearch,
    ::testing::Values(
        TCueSearchCase{"OnlyTheWorkingFolder", {"work"}, "work/Level.mid"},
        TCueSearchCase{"OnlyTheDataFolder", {"data"}, "data/Level.mid"},
        TCueSearchCase{"OnlyTheInstalledFolder", {"installed"}, "prefix/share/3dkavorn/Level.mid"},
        TCueSearchCase{"OnlyBesideTheProgram", {"program"}, "prefix/games/Level.mid"},
        TCueSearchCase{"AllFourTheWorkingFolderWins",
                       {"work", "data", "installed", "program"},
                       "work/Level.mid"},
        TCueSearchCase{
            "WorkingMissingTheDataFolderWins", {"data", "installed", "program"}, "data/Level.mid"},
        TCueSearchCase{"TheInstalledFolderBeforeTheProgramsOwn",
                       {"installed", "program"},
                       "prefix/share/3dkavorn/Level.mid"},
        TCueSearchCase{"AFolderOfTheCuesNameIsNoCue",
                       {"work-folder-of-that-name", "program"},
                       "prefix/games/Level.mid"},
        TCueSearchCase{"AGoneWorkingFolderIsPassedOver", {"no-work", "data"}, "data/Level.mid"},
        TCueSearchCase{"CopiedFromWindowsInCapitals", {"data"}, "data/LEVEL.MID", "LEVEL.MID"},
        TCueSearchCase{"NowhereIsSilent", {}, ""}),
    RowName);
