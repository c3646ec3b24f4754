// SPDX-License-Identifier: GPL-3.0-or-later
// Every key a player can choose in the key dialog survives the settings file: each key the
// toolkit can report, on the number pad or not, is chosen in the real dialog, written into a
// settings file in Windows-1252 and read back to the same key. The keys are generated from the
// toolkit's key numbers, not listed, so the ends of every range are in.
#include "storage/ConfigFile.h"
#include "windows/KeyTranslation.h"
#include "windows/TastenDialog.h"

#include <QString>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A settings file as the game writes it: its "Höhe" in Windows-1252.
const std::string Einstellungen = "[Einstellungen]\r\nBreite=5\r\nH\xF6he=5\r\n";

// The codes of every key the toolkit can report: the characters of the Basic Multilingual
// Plane as it reports them (a letter by its capital, ÿ by Ÿ too; no control character is a
// key), and its own keys (arrows, function keys, ...), each with and without the number pad.
std::set<uint16_t> EveryKeyCode() {
    std::set<uint16_t> codes;
    for (const bool keypad : {false, true}) {
        for (int qtKey = 0; qtKey <= 0xFFFF; ++qtKey) {
            const QChar c(static_cast<char16_t>(qtKey));
            if (c.isSurrogate() || c.category() == QChar::Other_Control || c.toUpper() != c)
                continue;
            codes.insert(VirtualKeyCode(qtKey, keypad));
        }
        for (int qtKey = Qt::Key_Escape; qtKey <= Qt::Key_Escape + 0xFFFF; ++qtKey)
            codes.insert(VirtualKeyCode(qtKey, keypad));
    }
    codes.erase(0);
    return codes;
}

// The command a key is chosen for: the one it is on already, so that the choice is never
// refused as taken; else "nach links".
TGameCommand CommandFor(uint16_t code) {
    return TKeyMap::Builtin().CommandOn(code).value_or(TGameCommand::Links);
}

TEST(KeyFile, EveryKeyTheDialogTakesIsWrittenAndReadBackToTheSameKey) {
    const std::set<uint16_t> codes = EveryKeyCode();
    TTastenDialog dialog(TKeyMap::Builtin());
    int taken = 0, refused = 0;
    std::set<uint16_t> refusedCodes;
    for (const uint16_t code : codes) {
        const TGameCommand command = CommandFor(code);
        dialog.StandardClick();
        dialog.StartWaiting(static_cast<int>(command));
        dialog.KeyChosen(code);
        if (dialog.Keys().Key(command) != code) {
            ++refused;
            refusedCodes.insert(code);
            continue;
        }
        ++taken;
        SCOPED_TRACE("key " + std::to_string(code) + " \"" + KeyName(code) + "\"");
        const std::string file = WriteKeys(Einstellungen, dialog.Keys());
        ASSERT_EQ(file.find(std::string("\r\n") + CommandName(command) + "=\r\n"),
                  std::string::npos)
            << "written without a name";
        ASSERT_EQ(ReadKeys(file), dialog.Keys());
    }
    // The window's keys and nothing else are refused: Esc, Alt and F1 to F12, and a dead key,
    // which types nothing by itself.
    std::set<uint16_t> windowKeys = {VK::Escape, VK::Menu, VK::DeadKey};
    for (uint16_t f = VK::F1; f <= VK::F12; ++f) windowKeys.insert(f);
    EXPECT_EQ(refusedCodes, windowKeys);
    EXPECT_EQ(taken + refused, static_cast<int>(codes.size()));
    // The ends of the ranges are among the keys taken.
    for (const uint16_t code :
         {uint16_t(VK::F1 + 12), VK::F24, VK::Numpad0, uint16_t(VK::Numpad0 + 9), VK::Multiply,
          VK::Divide, uint16_t('0'), uint16_t('9'), uint16_t('A'), uint16_t('Z'),
          uint16_t(VK::SymbolKey + '!'), uint16_t(VK::SymbolKey + 0xDE),
          uint16_t(VK::SymbolKey + 0xF7), uint16_t(VK::SymbolKey + 0x100),
          uint16_t(VK::SymbolKey + 0xFEFF)})
        EXPECT_TRUE(codes.contains(code) && !refusedCodes.contains(code)) << code;
}

// Two commands on one key in the file: both go back to their built-in keys, for every pair of
// commands, the last one (Pause) included, whichever comes first in the file.
TEST(KeyFile, EveryPairOfCommandsOnOneKeyGoesBackToTheBuiltInKeys) {
    for (size_t a = 0; a < GameCommandCount; ++a)
        for (size_t b = 0; b < GameCommandCount; ++b) {
            if (a == b) continue;
            const auto first = static_cast<TGameCommand>(a), second = static_cast<TGameCommand>(b);
            SCOPED_TRACE(std::string(CommandName(first)) + " and " + CommandName(second));
            const std::string file = Einstellungen + "\r\n[Tasten]\r\n" + CommandName(first) +
                                     "=x\r\n" + CommandName(second) + "=x\r\n";
            EXPECT_EQ(ReadKeys(file), TKeyMap::Builtin());
        }
}

} // namespace
