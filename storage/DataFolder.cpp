// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/DataFolder.h"

#include "model/Windows1252.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

// The byte lengths are compared first, so names of different length are never folded.
bool SameNameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Latin1CapitalsOfUtf8(a) == Latin1CapitalsOfUtf8(b);
}

std::filesystem::path PlayerDataFolder(const std::function<const char*(const char*)>& getenv) {
    // An empty function falls back to the process environment, and an unset variable reads as an
    // empty string, so unset and empty are handled alike.
    auto read = [&](const char* name) -> std::string {
        const char* v = getenv ? getenv(name) : std::getenv(name);
        return v ? std::string(v) : std::string();
    };
    std::filesystem::path base(read("XDG_DATA_HOME"));
    if (base.empty() || !base.is_absolute()) {
        const std::string home = read("HOME");
        // With no HOME either, the result is /tmp/.local/share/3dkavorn.
        base = std::filesystem::path(home.empty() ? "/tmp" : home) / ".local" / "share";
    }
    return base / "3dkavorn";
}

std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, std::string_view name) {
    std::error_code ec;
    const std::filesystem::path exact = folder / std::string(name);
    if (std::filesystem::exists(exact, ec)) return exact;
    std::vector<std::string> matches;
    // A folder that cannot be listed ends the loop through ec instead of throwing; with no match
    // found, the plain path is returned.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (SameNameNoCase(candidate, name)) matches.push_back(candidate);
    }
    if (matches.empty()) return exact;
    // Directory order is unspecified, so the smallest name is taken to keep the choice stable:
    // HIGHSCOR.DAT comes before Highscor.dat.
    return folder / *std::min_element(matches.begin(), matches.end());
}

std::vector<std::filesystem::path> CueFolders(const std::filesystem::path& workingFolder,
                                              const std::filesystem::path& dataFolder,
                                              const std::filesystem::path& programFolder) {
    return {workingFolder, dataFolder,
            (programFolder / KAVORN_INSTALLED_CUE_FOLDER).lexically_normal(), programFolder};
}

std::filesystem::path FindInFolders(const std::vector<std::filesystem::path>& folders,
                                    std::string_view name) {
    for (const std::filesystem::path& folder : folders) {
        // An empty folder would make the path relative and so search the working folder.
        if (folder.empty()) continue;
        const std::filesystem::path found = FindFileNoCase(folder, name);
        std::error_code ec;
        // FindFileNoCase also returns a path when nothing matches, and may return a directory, so
        // the result is checked before the search stops here.
        if (std::filesystem::is_regular_file(found, ec)) return found;
    }
    return {};
}
