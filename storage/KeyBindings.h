// SPDX-License-Identifier: GPL-3.0-or-later
// The player's keys in the settings file: the section "Tasten", one line a game command
// ("DrehenXVor=a", "Links=Left"), beside the section the Windows edition reads, which it leaves
// alone.
#pragma once

#include "model/KeyCommands.h"
#include "storage/IniFile.h"

#include <string>
#include <string_view>
#include <utility>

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
