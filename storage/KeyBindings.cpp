// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/KeyBindings.h"

#include "model/Windows1252.h"
#include "storage/IniFile.h"

namespace {
constexpr std::string_view Section = "Tasten";

// A value's bytes as UTF-8: a file saved by a UTF-8 editor may still hold them so, a file in
// Windows-1252 one byte a character.
std::string AsUtf8(std::string_view bytes) {
    return IsUtf8Text(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

// A key name in Windows-1252: the names hold ASCII and Latin-1 letters only, which it has.
std::string AsWindows1252(std::string_view utf8) {
    return Utf8ToWindows1252(utf8).value_or(std::string(utf8));
}
} // namespace

TKeyMap ReadKeys(const TIniText& ini) {
    TKeyMap keys = TKeyMap::Builtin();
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const auto command = static_cast<TGameCommand>(i);
        const auto text = ini.Read(Section, CommandName(command));
        if (!text) continue;
        const auto code = KeyFromName(AsUtf8(*text));
        // Only the window's keys are refused here; keys taken twice are mended below.
        if (code && !RefusalOf(*code, command, TKeyMap{})) keys.SetKey(command, *code);
    }
    keys.ResolveDuplicates();
    return keys;
}

void WriteKeys(TIniText& ini, const TKeyMap& keys) {
    // A player who never chose a key of their own gets no section for it: the file stays the
    // one the Windows edition would write.
    bool listed = false;
    for (size_t i = 0; i < GameCommandCount && !listed; ++i)
        listed = ini.Read(Section, CommandName(static_cast<TGameCommand>(i))).has_value();
    if (!listed && keys == TKeyMap::Builtin()) return;
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const auto command = static_cast<TGameCommand>(i);
        ini.Write(Section, CommandName(command), AsWindows1252(KeyName(keys.Key(command))));
    }
}
