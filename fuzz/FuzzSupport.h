// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a scratch folder of their own, whole-file writes, the check that
// aborts (so that libFuzzer keeps the input), and the ranges a setting may have.
#pragma once

#include "model/GameSettings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

// A broken invariant: names it and aborts, which libFuzzer reports as a finding.
[[noreturn]] inline void FuzzFail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "\n*** invariant broken: %s (%s:%d)\n", what, file, line);
    std::abort();
}
#define FUZZ_REQUIRE(cond) ((cond) ? void() : FuzzFail(#cond, __FILE__, __LINE__))

// A folder for one target's files, below TMPDIR, removed when the process ends normally.
class FuzzFolder {
public:
    explicit FuzzFolder(std::string_view name) {
        Path = std::filesystem::temp_directory_path() /
               ("kavorn-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    std::filesystem::path operator/(std::string_view name) const { return Path / name; }

    std::filesystem::path Path;
};

inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    FUZZ_REQUIRE(out.good());
}

// Every setting within the range the game can take.
inline bool SettingsInRange(const TGameSettings& s) {
    auto in = [](int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; };
    return in(s.Breite, 3, 7) && in(s.Hoehe, 3, 7) && in(s.Tiefe, 6, 18) &&
           in(s.StartLevel, 0, 9) && in(s.BlockSet, 0, 2) && in(s.Szenario, 0, 5) &&
           in(s.Schwierigkeit, 0, 15) && s.Schwierigkeit < SchwierigkeitLimit(s.Tiefe, s.BlockSet);
}

inline bool SameSettings(const TGameSettings& a, const TGameSettings& b) {
    return a.Breite == b.Breite && a.Hoehe == b.Hoehe && a.Tiefe == b.Tiefe &&
           a.StartLevel == b.StartLevel && a.BlockSet == b.BlockSet &&
           a.Schwierigkeit == b.Schwierigkeit && a.Szenario == b.Szenario &&
           a.Wertung == b.Wertung && a.Ton == b.Ton && a.FehlerAnzeige == b.FehlerAnzeige &&
           a.Vorschau == b.Vorschau && a.Animation == b.Animation;
}

// Settings that no reader may leave behind: each one out of its range.
inline TGameSettings OutOfRangeSettings() {
    TGameSettings s;
    s.Breite = s.Hoehe = s.Tiefe = s.StartLevel = s.BlockSet = s.Schwierigkeit = s.Szenario = -7;
    return s;
}
