/*
 * Keeps the game's settings, depth colours and key bindings in an INI file, and can also take
 * settings from a DOS configuration file. Load parses the file once and draws everything from that
 * one text; numbers that are missing, malformed or out of range become defaults. Save goes the
 * other way: it reads the present file, writes the current values into its text and swaps the
 * result in through a temporary file. Each early exit of Save comes before the file is touched,
 * and the result reports failure together with the path.
 */
#include "storage/ConfigFile.h"

#include "storage/DataFolder.h"
#include "storage/DosConfig.h"
#include "storage/IniFile.h"
#include "storage/KeyBindings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include <unistd.h> // fsync: the new file is on disk before it replaces the old one

namespace fs = std::filesystem;

namespace {
constexpr std::string_view FileName = "3DKavorn.ini";
constexpr std::string_view Section = SettingsSection;
constexpr std::string_view KeyHoehe = "H\xF6he"; // Windows-1252, as the Windows edition writes it
constexpr size_t FarbenMax = 255;                // the longest "Farben" text that is read
constexpr size_t FarbenGroup = 8;

// A decimal 32-bit integer with an optional sign and blanks around it; nothing otherwise.
std::optional<int32_t> ParseInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so a plus is dropped here. "+5" gives 5, while "+-5"
    // keeps its plus and is refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x" gives nothing, and so does a value too large for
    // 32 bits.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

int32_t ReadInt(const TIniText& ini, std::string_view key, int32_t fallback) {
    const auto text = ini.Read(Section, key);
    const auto value = text ? ParseInt(*text) : std::nullopt;
    return value ? *value : fallback;
}

// A value outside low..high is replaced by the fallback, not moved to the nearest bound: a width
// of 9 with the range 3..7 gives the default width, not 7.
int32_t ReadInt(const TIniText& ini, std::string_view key, int32_t fallback, int32_t low,
                int32_t high) {
    const int32_t value = ReadInt(ini, key, fallback);
    return value >= low && value <= high ? value : fallback;
}

// Any number but 0 counts as true, -1 included; text that is no number gives the fallback.
bool ReadBool(const TIniText& ini, std::string_view key, bool fallback) {
    return ReadInt(ini, key, fallback ? 1 : 0) != 0;
}

// One colour of "Farben": eight upper-case hex digits of an RGB value, else nothing.
std::optional<uint32_t> ParseColour(std::string_view group) {
    // The caller passes exactly eight digits, which fill the 32 bits without overflow. "00FF8000"
    // gives 0xFF8000, while "80000005" is above the RGB range and gives nothing.
    uint32_t value = 0;
    for (const char c : group) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    if (value > 0xFFFFFF) return std::nullopt; // a system colour or no colour at all
    return value;
}

void ReadColours(const TIniText& ini, TDepthColours& colours) {
    const auto text = ini.Read(Section, "Farben");
    if (!text) return;
    const std::string_view farben = std::string_view(*text).substr(0, FarbenMax);
    // Colours count from 1, so entry 0 is left alone. Group i starts at 8 * (i - 1): colour 3
    // takes characters 16 to 23. All 18 groups need 144 characters, well within FarbenMax.
    for (size_t i = 1; i <= 18; ++i) {
        const size_t at = FarbenGroup * (i - 1);
        if (at + FarbenGroup > farben.size()) break; // this group and the rest are incomplete
        // A group that does not parse leaves the caller's colour in place and does not stop the
        // groups after it.
        if (const auto colour = ParseColour(farben.substr(at, FarbenGroup))) colours[i] = *colour;
    }
}

// The counterpart of ReadColours: eight digits for each colour, highest first and with leading
// zeros, so that the fixed group positions hold. 0xFF8000 becomes "00FF8000".
std::string HexColours(const TDepthColours& colours) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 1; i <= 18; ++i)
        for (int shift = 28; shift >= 0; shift -= 4) text += Digits[(colours[i] >> shift) & 0xF];
    return text;
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Write permission as the mode shows it. Checked on top of what the system allows, so that
// a read-only file or folder stays untouched even when the player could override it.
bool HasWriteBit(const fs::path& path) {
    std::error_code ec;
    const fs::perms perms = fs::status(path, ec).permissions();
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // The error has to be checked as well: a failed status yields perms::unknown, which has the
    // write bits set. One write bit of the three is enough here; whether this user may write is
    // for the system to say.
    return !ec && (perms & write) != fs::perms::none;
}

bool CanWriteExisting(const fs::path& path) {
    if (!HasWriteBit(path)) return false;
    std::FILE* f = std::fopen(path.c_str(), "r+b"); // opens for writing without changing a byte
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Puts `bytes` in place of `target` through a temporary file in the same folder, all or
// nothing. `perms` are given to the new file (the old file's, when there was one).
bool ReplaceFile(const fs::path& target, std::string_view bytes, std::optional<fs::perms> perms) {
    // In the same folder, so that the rename stays within one file system, where it replaces the
    // target in a single step.
    fs::path temp = target;
    temp += ".tmp";
    std::error_code ec;
    fs::remove(temp, ec); // a leftover of an interrupted save
    // The "x" makes fopen fail if the name still exists, so a leftover that could not be removed
    // is not written into.
    std::FILE* f = std::fopen(temp.c_str(), "wbx");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // From here to fclose the call stands before "&& ok", so each step runs even after a failure
    // and the file is closed in any case. fflush must precede fsync, which only reaches what has
    // left the C library's buffer.
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && perms) {
        // Set before the rename, so the new file never appears under the target's name with other
        // permissions.
        fs::permissions(temp, *perms, fs::perm_options::replace, ec);
        ok = !ec;
    }
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    // After a failure the target still has its old content; only the temporary file goes.
    if (!ok) fs::remove(temp, ec);
    return ok;
}
} // namespace

void ReadSettings(std::string_view bytes, TGameSettings& settings, TDepthColours& colours) {
    ReadSettings(TIniText(bytes), settings, colours);
}

void ReadSettings(const TIniText& ini, TGameSettings& settings, TDepthColours& colours) {
    // Fallbacks come from a fresh object, not from what the caller passed in, so earlier values of
    // these settings do not survive. The colours differ: they keep the caller's values where the
    // text has none.
    const TGameSettings defaults;
    settings.Breite = ReadInt(ini, "Breite", defaults.Breite, 3, 7);
    settings.Hoehe = ReadInt(ini, KeyHoehe, defaults.Hoehe, 3, 7);
    settings.Tiefe = ReadInt(ini, "Tiefe", defaults.Tiefe, 6, 18);
    settings.StartLevel = ReadInt(ini, "Level", defaults.StartLevel, 0, 9);
    settings.BlockSet = ReadInt(ini, "BlockSet", defaults.BlockSet, 0, 2);
    settings.Szenario = ReadInt(ini, "Szenario", defaults.Szenario, 0, 5);
    // The highest difficulty depends on depth and block set, so both must be read before it. A
    // limit of 10 allows 0..9, a limit of 20 allows 0..15.
    const int32_t limit = SchwierigkeitLimit(settings.Tiefe, settings.BlockSet);
    settings.Schwierigkeit =
        ReadInt(ini, "Schwierigkeit", defaults.Schwierigkeit, 0, std::min(15, limit - 1));
    settings.Ton = ReadBool(ini, "Ton", defaults.Ton);
    settings.Wertung = ReadBool(ini, "Wertung", defaults.Wertung);
    settings.Vorschau = ReadBool(ini, "Vorschau", defaults.Vorschau);
    settings.FehlerAnzeige = ReadBool(ini, "FehlerAnzeige", defaults.FehlerAnzeige);
    settings.Animation = ReadBool(ini, "Animation", defaults.Animation);
    ReadColours(ini, colours);
}

// The views point at string literals and a constant, so they stay valid after the return. Switches
// are written as "1" and "0", which ReadBool takes back. Key bindings are not in this list; Save
// writes them separately.
std::vector<std::pair<std::string_view, std::string>> SettingsKeys(const TGameSettings& settings,
                                                                   const TDepthColours& colours) {
    return {
        {"Breite", std::to_string(settings.Breite)},
        {KeyHoehe, std::to_string(settings.Hoehe)},
        {"Tiefe", std::to_string(settings.Tiefe)},
        {"Level", std::to_string(settings.StartLevel)},
        {"Schwierigkeit", std::to_string(settings.Schwierigkeit)},
        {"BlockSet", std::to_string(settings.BlockSet)},
        {"Szenario", std::to_string(settings.Szenario)},
        {"Ton", settings.Ton ? "1" : "0"},
        {"Animation", settings.Animation ? "1" : "0"},
        {"Wertung", settings.Wertung ? "1" : "0"},
        {"Vorschau", settings.Vorschau ? "1" : "0"},
        {"FehlerAnzeige", settings.FehlerAnzeige ? "1" : "0"},
        {"Farben", HexColours(colours)},
    };
}

std::string WriteSettings(std::string_view ini, const TGameSettings& settings,
                          const TDepthColours& colours) {
    TIniText text(ini);
    WriteSettings(text, settings, colours);
    return std::move(text).Bytes();
}

void WriteSettings(TIniText& ini, const TGameSettings& settings, const TDepthColours& colours) {
    for (const auto& [key, value] : SettingsKeys(settings, colours)) ini.Write(Section, key, value);
}

// Load and Save both take their path from here, so they work on the same file.
fs::path TConfigFile::IniPath() const {
    return FindFileNoCase(ProgramDir, FileName);
}

void TConfigFile::Load(TGameSettings& settings, TDepthColours& colours) const {
    const fs::path path = IniPath();
    std::string bytes;
    std::error_code ec;
    // A file that is missing, not regular or unreadable counts as an empty text; the caller is not
    // told.
    if (fs::is_regular_file(path, ec) && !ReadWholeFile(path, bytes)) bytes.clear();
    const TIniText ini(bytes); // read once for the settings and the keys
    ReadSettings(ini, settings, colours);
    settings.Keys = ReadKeys(ini);
}

TSaveResult TConfigFile::Save(const TGameSettings& settings, const TDepthColours& colours) const {
    std::error_code ec;
    if (!ProgramDir.empty()) fs::create_directories(ProgramDir, ec);
    const fs::path path = IniPath();
    TSaveResult result{false, path.string()};
    // The folder's error is checked only now, so that the result already names the path.
    if (ec) return result;
    // A link is followed and stays a link; its target is replaced.
    fs::path target = path;
    // Renaming over the link itself would put a plain file in its place. A link whose target does
    // not exist cannot be resolved, and the save is refused.
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        target = fs::canonical(path, ec);
        if (ec) return result;
    }
    // The folder of the link's target counts, because the temporary file is made there. A bare
    // file name has no parent and means the current folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!HasWriteBit(folder)) return result;

    std::string old;
    std::optional<fs::perms> perms;
    // A missing file leaves ec clear and the save starts from an empty text; if the system cannot
    // tell, ec is set and the save stops.
    if (fs::exists(target, ec)) {
        // An existing file that cannot be read stops the save too: going on with an empty text
        // would lose what it holds.
        if (!fs::is_regular_file(target, ec) || !CanWriteExisting(target) ||
            !ReadWholeFile(target, old))
            return result;
        perms = fs::status(target, ec).permissions();
        if (ec) return result;
    } else if (ec) {
        return result;
    }
    TIniText text(old); // read once for the settings and the keys
    WriteSettings(text, settings, colours);
    WriteKeys(text, settings.Keys);
    result.Ok = ReplaceFile(target, text.Bytes(), perms);
    return result;
}

bool TConfigFile::LoadDos(const fs::path& fileName, TGameSettings& settings,
                          TDepthColours& colours) {
    std::error_code ec;
    if (!fs::is_regular_file(fileName, ec)) return false; // a folder, a pipe, nothing at all
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    // Reads at most DosConfigMaxSize bytes, however long the file is.
    std::string bytes(DosConfigMaxSize, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return false;
    // A shorter file sets the end and fail bits but not the bad bit, so it passes the check above.
    // Cutting to gcount removes the unused zero bytes, and ReadDosConfig sees only what the file
    // held.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return ReadDosConfig(bytes, settings, colours, DosColourIndex);
}
