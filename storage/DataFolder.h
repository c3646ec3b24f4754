// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps the player's files, and how a file is found there whatever the letter
// case of its name: a file copied from an old FAT disk as HIGHSCOR.DAT is still ours.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The player's data folder: $XDG_DATA_HOME/3dkavorn/, or ~/.local/share/3dkavorn/ when
// XDG_DATA_HOME is unset, empty or not absolute. `getenv` reads the environment; tests pass
// their own. The folder is not created here: the first write creates it.
std::filesystem::path
PlayerDataFolder(const std::function<const char*(const char*)>& getenv = nullptr);

// The file called `name` in `folder`, matched without regard to letter case (ASCII letters and
// the Latin-1 letters of Windows-1252 alike). An exact match wins; otherwise the first match in
// name order; with none, folder / name, the place where a new file is made.
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, std::string_view name);

// True when the two names are the same but for letter case.
bool SameNameNoCase(std::string_view a, std::string_view b);

// Where the game looks for its sound cues, in this order: the working folder (a player's own
// cues there win), the player's data folder (where the Windows edition's files are copied in),
// the installed cue folder share/3dkavorn beside the program's games/ folder, and the program's
// own folder (where the build writes them).
std::vector<std::filesystem::path> CueFolders(const std::filesystem::path& workingFolder,
                                              const std::filesystem::path& dataFolder,
                                              const std::filesystem::path& programFolder);

// The first regular file called `name` (letter case aside, see FindFileNoCase) in the folders,
// taken in their order; an empty path when none holds one.
std::filesystem::path FindInFolders(const std::vector<std::filesystem::path>& folders,
                                    std::string_view name);
