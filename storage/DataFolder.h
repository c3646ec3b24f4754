// Where the game keeps the player's files, and how a file is found there whatever the letter
// case of its name: a file copied from an old FAT disk as HIGHSCOR.DAT is still ours.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The player's data folder: $XDG_DATA_HOME/3dkavorn/, or ~/.local/share/3dkavorn/ when
// XDG_DATA_HOME is unset, empty or not absolute. `getenv` reads the environment; tests pass
// their own. The folder is not created here: the first write creates it.
std::filesystem::path PlayerDataFolder(
    const std::function<const char*(const char*)>& getenv = nullptr);

// The file called `name` in `folder`, matched without regard to letter case (ASCII letters and
// the Latin-1 letters of Windows-1252 alike). An exact match wins; otherwise the first match in
// name order; with none, folder / name, the place where a new file is made.
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, std::string_view name);

// True when the two names are the same but for letter case.
bool SameNameNoCase(std::string_view a, std::string_view b);
