// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ConfigFile.h"

#include "model/Windows1252.h"
#include "storage/DataFolder.h"
#include "storage/DosConfig.h"
#include "storage/IniFile.h"
#include "storage/SafeFile.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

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

// What an editor that saves "UTF-8 with BOM" puts before the text.
constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool HasBom(std::string_view bytes) {
    return bytes.substr(0, Bom.size()) == Bom;
}

// The text after a byte-order mark, if there is one.
std::string_view WithoutBom(std::string_view bytes) {
    return HasBom(bytes) ? bytes.substr(Bom.size()) : bytes;
}

constexpr std::string_view KeySection = "Tasten";
constexpr std::string_view PadSection = "Gamepad";

// A value's bytes as UTF-8: a file saved by a UTF-8 editor may still hold them so, a file in
// Windows-1252 one byte a character.
std::string AsUtf8(std::string_view bytes) {
    return IsUtf8Text(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

// A key name in Windows-1252: the names hold ASCII and Latin-1 letters only, which it has.
std::string AsWindows1252(std::string_view utf8) {
    return Utf8ToWindows1252(utf8).value_or(std::string(utf8));
}

// Hands each game command's line of `section` to take(command, text); a command whose line is
// missing keeps what it has.
template <class TTake>
void ReadCommandLines(const TIniText& ini, std::string_view section, TTake take) {
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const auto command = static_cast<TGameCommand>(i);
        if (const auto text = ini.Read(section, CommandName(command))) take(command, *text);
    }
}

// Writes every game command's line of `section`, its value nameOf(command). A player who never
// chose keys or buttons of their own (`builtin`, and no line listed) gets no section: the file
// stays the one the Windows edition would write.
template <class TNameOf>
void WriteCommandLines(TIniText& ini, std::string_view section, bool builtin, TNameOf nameOf) {
    bool listed = false;
    ReadCommandLines(ini, section, [&listed](TGameCommand, std::string_view) { listed = true; });
    if (!listed && builtin) return;
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const auto command = static_cast<TGameCommand>(i);
        ini.Write(section, CommandName(command), nameOf(command));
    }
}
} // namespace

void ReadSettings(std::string_view bytes, TGameSettings& settings, TDepthColours& colours) {
    ReadSettings(TIniText(WithoutBom(bytes)), settings, colours);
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
    TIniText text(WithoutBom(ini));
    WriteSettings(text, settings, colours);
    return HasBom(ini) ? std::string(Bom) + text.Bytes() : std::move(text).Bytes();
}

void WriteSettings(TIniText& ini, const TGameSettings& settings, const TDepthColours& colours) {
    for (const auto& [key, value] : SettingsKeys(settings, colours)) ini.Write(Section, key, value);
}

// ---- the player's keys ----
TKeyMap ReadKeys(const TIniText& ini) {
    TKeyMap keys = TKeyMap::Builtin();
    ReadCommandLines(ini, KeySection, [&keys](TGameCommand command, std::string_view text) {
        const auto code = KeyFromName(AsUtf8(text));
        // Only the window's keys are refused here; keys taken twice are mended below.
        if (code && !RefusalOf(*code, command, TKeyMap{})) keys.SetKey(command, *code);
    });
    keys.ResolveDuplicates();
    return keys;
}

void WriteKeys(TIniText& ini, const TKeyMap& keys) {
    WriteCommandLines(ini, KeySection, keys == TKeyMap::Builtin(), [&keys](TGameCommand command) {
        return AsWindows1252(KeyName(keys.Key(command)));
    });
}

// ---- the player's gamepad buttons ----
TPadMap ReadPadButtons(const TIniText& ini) {
    TPadMap buttons = TPadMap::Builtin();
    ReadCommandLines(ini, PadSection, [&buttons](TGameCommand command, std::string_view text) {
        const auto button = PadButtonFromName(text);
        // Only Back and Guide are refused here; buttons taken twice are mended below.
        if (button && !PadRefusalOf(*button, command, TPadMap{}))
            buttons.SetButton(command, *button);
    });
    buttons.ResolveDuplicates();
    return buttons;
}

void WritePadButtons(TIniText& ini, const TPadMap& buttons) {
    WriteCommandLines(
        ini, PadSection, buttons == TPadMap::Builtin(),
        [&buttons](TGameCommand command) { return PadButtonName(buttons.Button(command)); });
}

// Load and Save both take their path from here, so they work on the same file.
fs::path TConfigFile::IniPath() const {
    return FindFileNoCase(ProgramDir, FileName);
}

SafeFile::ReadStatus TConfigFile::Load(TGameSettings& settings, TDepthColours& colours) const {
    const SafeFile::TReadResult file = SafeFile::ReadFile(IniPath(), MaxFileSize);
    const TIniText ini(WithoutBom(file.Bytes)); // read once for the settings and the keys
    ReadSettings(ini, settings, colours);
    settings.Keys = ReadKeys(ini);
    settings.Buttons = ReadPadButtons(ini);
    return file.Status;
}

TSaveResult TConfigFile::Save(const TGameSettings& settings, const TDepthColours& colours) const {
    std::error_code ec;
    if (!ProgramDir.empty()) fs::create_directories(ProgramDir, ec);
    const fs::path path = IniPath();
    TSaveResult result{false, path.string()};
    if (ec) return result;
    // Only a regular file that the game could read is written over: never a pipe or a device,
    // never a file too large to be the game's.
    const SafeFile::TReadResult old = SafeFile::ReadFile(path, MaxFileSize);
    if (old.Status != SafeFile::ReadStatus::Read && old.Status != SafeFile::ReadStatus::Missing)
        return result;
    const std::string_view oldText = WithoutBom(old.Bytes);
    TIniText text(oldText); // read once for the settings and the keys
    WriteSettings(text, settings, colours);
    WriteKeys(text, settings.Keys);
    WritePadButtons(text, settings.Buttons);
    // An editor's byte-order mark stays where it was.
    const std::string bytes =
        HasBom(old.Bytes) ? std::string(Bom) + text.Bytes() : std::move(text).Bytes();
    result.Ok = SafeFile::WriteFile(path, bytes, {false, Rename}) == SafeFile::WriteStatus::Written;
    return result;
}

bool TConfigFile::LoadDos(const fs::path& fileName, TGameSettings& settings,
                          TDepthColours& colours) {
    // A folder, a pipe, nothing at all: refused. Of a large file only the start is read.
    const SafeFile::TReadResult file = SafeFile::ReadFileStart(fileName, DosConfigMaxSize);
    if (file.Status != SafeFile::ReadStatus::Read) return false;
    std::array<uint8_t, 19> indices{};
    return ReadDosConfig(file.Bytes, settings, colours, indices);
}
