// Where the player's files live, and finding them whatever the case of their names.
#include "storage/DataFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

// XDG_DATA_HOME counts if it holds an absolute path; unset, empty or relative, it gives way to
// ".local/share" under HOME.
TEST(PlayerDataFolder, FollowsXdgDataHomeElseTheHomeFolder) {
    struct Row {
        const char* Name;
        std::map<std::string, std::string> Env;
        const char* Expected;
    };
    const Row rows[] = {
        {"xdg set", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/3dkavorn"},
        {"xdg unset", {{"HOME", "/home/p"}}, "/home/p/.local/share/3dkavorn"},
        {"xdg empty", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/3dkavorn"},
        {"xdg relative", {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/3dkavorn"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Stands in for getenv, so the test leaves the process environment alone. A null pointer
        // means unset, which keeps that case apart from an empty value.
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
    EXPECT_EQ(FindFileNoCase(dir.Path, "Highscor.dat"), dir.Path / "HIGHSCOR.DAT");
}

// With both spellings present the exact one wins, whatever order the folder lists them in. Without
// a match the result is the requested name in that folder, ready for a new file.
TEST(FindFileNoCase, PrefersTheExactNameAndElseNamesTheNewFile) {
    TempFolder dir;
    dir.Touch("3DKAVORN.INI");
    dir.Touch("3DKavorn.ini");
    EXPECT_EQ(FindFileNoCase(dir.Path, "3DKavorn.ini"), dir.Path / "3DKavorn.ini");
    EXPECT_EQ(FindFileNoCase(dir.Path, "Highscor.Bak"), dir.Path / "Highscor.Bak");
}

// A first start has no folder yet, so this must give a path and not throw.
TEST(FindFileNoCase, AMissingFolderGivesThePlaceOfANewFile) {
    EXPECT_EQ(FindFileNoCase("/nonexistent/kavorn", "Highscor.dat"),
              fs::path("/nonexistent/kavorn/Highscor.dat"));
}

// A name that is merely the beginning of the other is no match.
TEST(SameNameNoCase, FoldsAsciiAndLatinLettersOnly) {
    EXPECT_TRUE(SameNameNoCase("höhe.txt", "HÖHE.TXT"));
    EXPECT_FALSE(SameNameNoCase("Highscor.dat", "Highscor.da"));
    EXPECT_FALSE(SameNameNoCase("a-b", "a_b"));
}
