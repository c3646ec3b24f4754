// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file "3DKavorn.ini" in the player's data folder: the game settings and the
// eighteen depth colours in the section the Windows edition reads, the player's keys (section
// "Tasten", one line a game command: "DrehenXVor=a", "Links=Left") and gamepad buttons (section
// "Gamepad": "Fallen=b", "DrehenZVor=lefttrigger") in sections of their own, which the Windows
// edition leaves alone; read at start-up and written when the player saves them; and the import
// of the DOS edition's "config.dat".
#pragma once

#include "model/GameSettings.h"
#include "model/KeyCommands.h"
#include "model/PadButtons.h"
#include "storage/IniFile.h"
#include "storage/SafeFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Takes every setting from the bytes of a settings file, or its default when the key is
// missing, not a decimal 32-bit integer or out of the setting's range (the difficulty also
// below the limit of the depth and piece set read). The colours change only for those groups
// of "Farben" that are eight upper-case hex digits of an RGB value. A file that an editor saved
// in UTF-8 reads by its characters: "Höhe" there is C3 B6 and the same key as the single 0xF6.
void ReadSettings(std::string_view ini, TGameSettings& settings, TDepthColours& colours);
// The same from a settings text already read.
void ReadSettings(const TIniText& ini, TGameSettings& settings, TDepthColours& colours);

// The section of the settings file that holds the game's settings.
inline constexpr std::string_view SettingsSection = "Einstellungen";

// The thirteen keys that a save writes into SettingsSection, in their order, with their values.
std::vector<std::pair<std::string_view, std::string>> SettingsKeys(const TGameSettings& settings,
                                                                   const TDepthColours& colours);

// The bytes of the settings file `ini` after all thirteen keys are written into it: keys keep
// their place, new ones follow in the file's order, everything else stays as it was. Our keys
// are written in Windows-1252, as the Windows edition reads them: in a UTF-8 file the "Höhe"
// line gets the single byte 0xF6 in place, and no second "Höhe" line. A byte-order mark at the
// start stays, and the keys go into the section behind it.
std::string WriteSettings(std::string_view ini, const TGameSettings& settings,
                          const TDepthColours& colours);
// The same into a settings text already read.
void WriteSettings(TIniText& ini, const TGameSettings& settings, const TDepthColours& colours);

// ---- the player's keys ----

// The keys of the section "Tasten" of a settings file's bytes. A command whose line is missing,
// names no key, names a key no command may have (Esc, Alt, F1 to F12) or a key that another
// command has too keeps its built-in key.
TKeyMap ReadKeys(const TIniText& ini);
inline TKeyMap ReadKeys(std::string_view ini) {
    return ReadKeys(TIniText(ini));
}

// The file's bytes with every command's key written into the section "Tasten": lines keep their
// place, new ones follow in the order of the commands, everything else stays as it was. Names
// are written in Windows-1252, as the rest of the file. The built-in keys are written only where
// the file already lists keys: a player who never chose keys gets the file without the section.
// Written alone, the keys may take away the one byte that kept a file from being UTF-8, and then
// the file's other letters read otherwise; the game's save writes the settings first, whose
// "Höhe" in Windows-1252 keeps every file it saves from being UTF-8.
void WriteKeys(TIniText& ini, const TKeyMap& keys);
inline std::string WriteKeys(std::string_view ini, const TKeyMap& keys) {
    TIniText text(ini);
    WriteKeys(text, keys);
    return std::move(text).Bytes();
}

// ---- the player's gamepad buttons ----

// The buttons of the section "Gamepad". A command whose line is missing, names no button, names
// Back or Guide, or a button that another command has too keeps its built-in button.
TPadMap ReadPadButtons(const TIniText& ini);
inline TPadMap ReadPadButtons(std::string_view ini) {
    return ReadPadButtons(TIniText(ini));
}

// The file's bytes with every command's button written into the section "Gamepad": lines keep
// their place, new ones follow in the order of the commands, everything else stays as it was.
// A player who never chose a button gets the file without the section.
void WritePadButtons(TIniText& ini, const TPadMap& buttons);
inline std::string WritePadButtons(std::string_view ini, const TPadMap& buttons) {
    TIniText text(ini);
    WritePadButtons(text, buttons);
    return std::move(text).Bytes();
}

// How a save went: when it failed, Path is the file's full path for the message
// "Kann nicht nach <Path> schreiben.".
struct TSaveResult {
    bool Ok = false;
    std::string Path;
};

class TConfigFile {
public:
    // The folder that holds "3DKavorn.ini"; the main window passes its ProgramDir.
    void SetDir(const std::filesystem::path& folder) { ProgramDir = folder; }

    // The largest settings file that is read: far above any the game writes. A larger one is
    // neither read nor written over.
    static constexpr size_t MaxFileSize = 1u << 20;

    // Reads the settings file, the player's keys and pad buttons included; a missing or
    // unreadable file gives every default and leaves the colours as the caller put them. Only a
    // regular file of at most MaxFileSize is read; the result tells how the file was found
    // (TooLarge is for the player to hear of).
    SafeFile::ReadStatus Load(TGameSettings& settings, TDepthColours& colours) const;

    // Writes the settings into the file, the player's keys and pad buttons into their own
    // sections, all or nothing, through the safe write (SafeFile::WriteFile), so a failure or a
    // kill leaves the old file as it was. A file or folder without write permission is not
    // replaced, even for a user who could; nor a file that is not regular or too large to be read.
    TSaveResult Save(const TGameSettings& settings, const TDepthColours& colours) const;

    // Imports a DOS settings file; false when it cannot be opened or is refused, and then
    // nothing has changed (the window shows "Falsche oder fehlerhafte Datei!").
    bool LoadDos(const std::filesystem::path& fileName, TGameSettings& settings,
                 TDepthColours& colours);

    // The settings file's path: "3DKavorn.ini" in ProgramDir, matched whatever its case.
    std::filesystem::path IniPath() const;

    std::filesystem::path ProgramDir;
    // The rename of a save; tests put their own in.
    SafeFile::RenameFunction Rename;
};
