// SPDX-License-Identifier: GPL-3.0-or-later
// The player's gamepad buttons in the settings file: the section "Gamepad", one line a game
// command with the button's name ("Fallen=b", "DrehenZVor=lefttrigger").
#pragma once

#include "model/PadButtons.h"
#include "storage/IniFile.h"

#include <string>
#include <string_view>
#include <utility>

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
