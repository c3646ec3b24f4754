// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KeyCommands.h"

#include "model/Bindings.h"
#include "model/Punkt3D.h"
#include "model/Windows1252.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

// Turns key events into game commands, and key codes into settings names and player captions and
// back. A code is looked up in a TKeyMap, which yields a command, and CommandAction expands that
// into the action to run. Letter keys are served by CommandForChar and other keys by
// CommandForKey, so one key press does not act twice. Command names, captions and built-in keys
// sit in one table indexed by the command's number, so its order must match TGameCommand. The only
// state kept here is the built-in map, made once on first use.
long double TurnAngle(TTurnSense sense) {
    return sense == TTurnSense::Vor ? HalfPi : -HalfPi;
}

namespace {
// The values fill TKeyCommand by position, so they must follow its field order; true is
// OnlyWhileRunning.
TKeyCommand Move(int32_t dx, int32_t dy, int32_t dz) {
    return {TKeyAction::Move, true, dx, dy, dz, 0, TTurnSense::Vor};
}
TKeyCommand Turn(int32_t axis, TTurnSense sense) {
    return {TKeyAction::Turn, true, 0, 0, 0, axis, sense};
}
TKeyCommand Plain(TKeyAction action, bool onlyWhileRunning) {
    return {action, onlyWhileRunning, 0, 0, 0, 0, TTurnSense::Vor};
}

struct TCommandRow {
    const char* Name;
    const char* Caption;
    uint16_t BuiltinKey;
};

// In the order of TGameCommand.
constexpr TCommandRow CommandRows[GameCommandCount] = {
    {"Links", "nach links", VK::Left},
    {"Rechts", "nach rechts", VK::Right},
    {"Hoch", "nach oben", VK::Up},
    {"Runter", "nach unten", VK::Down},
    {"Tiefer", "eine Ebene tiefer", VK::Return},
    {"Fallen", "fallen lassen", VK::Space},
    {"DrehenXVor", "um die x-Achse vor", 'A'},
    {"DrehenXZurueck", "um die x-Achse zurück", 'Q'},
    {"DrehenYVor", "um die y-Achse vor", 'S'},
    {"DrehenYZurueck", "um die y-Achse zurück", 'W'},
    {"DrehenZVor", "um die z-Achse vor", 'E'},
    {"DrehenZZurueck", "um die z-Achse zurück", 'D'},
    {"Pause", "Pause", 'P'},
};

// The index is not checked: the command must be one of the GameCommandCount enumerators.
const TCommandRow& Row(TGameCommand command) {
    return CommandRows[static_cast<size_t>(command)];
}

// Keys with a name of their own: the name in the settings file and the player's.
struct TNamedKey {
    uint16_t Code;
    const char* Name;
    const char* Caption;
};
// Searched from the top by code or by name, so both must be unique. "Menu" is the context-menu key
// (VK::Apps), not VK::Menu, which is Alt and has no row here.
constexpr TNamedKey NamedKeys[] = {
    {VK::Back, "Backspace", "Rücktaste"},
    {VK::Tab, "Tab", "Tab"},
    {VK::Clear, "Clear", "Num 5 (ohne Num-Lock)"},
    {VK::Return, "Return", "Enter"},
    {VK::Shift, "Shift", "Umschalt"},
    {VK::Control, "Ctrl", "Strg"},
    {VK::Pause, "Pause", "Pause-Taste"},
    {VK::Capital, "CapsLock", "Feststelltaste"},
    {VK::Space, "Space", "Leertaste"},
    {VK::Prior, "PageUp", "Bild auf"},
    {VK::Next, "PageDown", "Bild ab"},
    {VK::End, "End", "Ende"},
    {VK::Home, "Home", "Pos1"},
    {VK::Left, "Left", "Pfeil links"},
    {VK::Up, "Up", "Pfeil hoch"},
    {VK::Right, "Right", "Pfeil rechts"},
    {VK::Down, "Down", "Pfeil runter"},
    {VK::Insert, "Insert", "Einfg"},
    {VK::Delete, "Delete", "Entf"},
    {VK::Apps, "Menu", "Menütaste"},
    {VK::Multiply, "Num*", "Num *"},
    {VK::Add, "Num+", "Num +"},
    {VK::Subtract, "Num-", "Num -"},
    {VK::Decimal, "Num.", "Num ,"},
    {VK::Divide, "Num/", "Num /"},
};

// Letter keys have capital codes only: 'a' is 97, which as a key code is the 1 on the number pad.
bool IsLetter(uint16_t code) {
    return code >= 'A' && code <= 'Z';
}

// The character must lie above the blank (0x20) and must not be the delete character 0x7F.
bool IsSymbolKey(uint16_t code) {
    return code > VK::SymbolKey + 0x20 && code != VK::SymbolKey + 0x7F;
}

} // namespace

TKeyCommand CommandAction(TGameCommand command) {
    switch (command) {
    case TGameCommand::Links: return Move(-1, 0, 0);
    case TGameCommand::Rechts: return Move(1, 0, 0);
    case TGameCommand::Hoch: return Move(0, 1, 0);
    case TGameCommand::Runter: return Move(0, -1, 0);
    // Depth grows downwards, so +1 sinks the piece one layer, the same step the hard drop repeats.
    case TGameCommand::Tiefer: return Move(0, 0, 1);
    case TGameCommand::Fallen: return Plain(TKeyAction::Drop, true);
    case TGameCommand::DrehenXVor: return Turn(0, TTurnSense::Vor);
    case TGameCommand::DrehenXZurueck: return Turn(0, TTurnSense::Zurueck);
    case TGameCommand::DrehenYVor: return Turn(1, TTurnSense::Vor);
    case TGameCommand::DrehenYZurueck: return Turn(1, TTurnSense::Zurueck);
    case TGameCommand::DrehenZVor: return Turn(2, TTurnSense::Vor);
    case TGameCommand::DrehenZZurueck: return Turn(2, TTurnSense::Zurueck);
    // Must act while the timer is stopped too, or a paused game could not be resumed by its key.
    case TGameCommand::Pause: return Plain(TKeyAction::Pause, false);
    }
    // Reached only by a value outside the enumeration; the default command has the action None.
    return {};
}

const char* CommandName(TGameCommand command) {
    return Row(command).Name;
}

const char* CommandCaption(TGameCommand command) {
    return Row(command).Caption;
}

// For the key of Ф, code 0x524, the character is 0x424 and its small form 0x444 is returned. A
// comma has no small form of its own and gives 0.
char32_t SmallLetterOf(uint16_t code) {
    if (IsLetter(code)) return code - 'A' + 'a';
    if (!IsSymbolKey(code)) return 0;
    const auto c = static_cast<char32_t>(code - VK::SymbolKey);
    const char32_t small = SmallLetter(c);
    // The way back to the capital must hit the same character, otherwise the key would answer to a
    // letter that KeyFromCharacter files under another code.
    return small != c && CapitalLetter(small) == c ? small : 0;
}

bool ActsByCharacter(uint16_t code) {
    return SmallLetterOf(code) != 0;
}

const TKeyMap& TKeyMap::Builtin() {
    static const TKeyMap builtin = [] {
        TKeyMap map;
        for (size_t i = 0; i < GameCommandCount; ++i) map.Keys[i] = CommandRows[i].BuiltinKey;
        return map;
    }();
    return builtin;
}

std::optional<TGameCommand> TKeyMap::CommandOn(uint16_t code) const {
    // 0 marks a command without a key; without this test an unknown key would trigger the first
    // such command.
    if (code == 0) return std::nullopt;
    for (size_t i = 0; i < GameCommandCount; ++i)
        if (Keys[i] == code) return static_cast<TGameCommand>(i);
    return std::nullopt;
}

void TKeyMap::ResolveDuplicates() {
    // ResolveSharedCodes takes the built-in codes as an array parallel to Keys, so they are first
    // copied out of the table rows.
    uint16_t builtin[GameCommandCount];
    for (size_t i = 0; i < GameCommandCount; ++i) builtin[i] = CommandRows[i].BuiltinKey;
    ResolveSharedCodes(Keys, builtin);
}

// The fixed refusals come before the look-up, so they hold even if the map already has such a key
// on a command. F13 to F24 are not refused.
std::optional<std::string> RefusalOf(uint16_t code, TGameCommand command, const TKeyMap& keys) {
    if (code == 0) return std::string("Diese Taste kennt das Spiel nicht.");
    if (code == VK::Escape)
        return std::string("Esc schließt das Fenster und kann keinen Befehl bekommen.");
    if (code == VK::Menu)
        return std::string(
            "Alt wählt die Menüs und Schaltflächen und kann keinen Befehl bekommen.");
    if (code == VK::DeadKey)
        return std::string("Eine Tottaste wartet auf den nächsten Buchstaben und kann keinen "
                           "Befehl bekommen.");
    if (code >= VK::F1 && code <= VK::F12) return KeyCaption(code) + " gehört den Menübefehlen.";
    const std::optional<TGameCommand> owner = keys.CommandOn(code);
    // Choosing the key a command already has is allowed.
    if (owner && *owner != command)
        return KeyCaption(code) + " ist schon belegt: " + CommandCaption(*owner) + ".";
    return std::nullopt;
}

// Esc, Alt and a dead key match no branch and give an empty name.
std::string KeyName(uint16_t code) {
    if (IsLetter(code)) return std::string(1, static_cast<char>(code - 'A' + 'a'));
    if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
    if (code >= VK::Numpad0 && code <= VK::Numpad0 + 9)
        return "Num" + std::to_string(code - VK::Numpad0);
    if (code >= VK::F1 && code <= VK::F24) return "F" + std::to_string(code - VK::F1 + 1);
    for (const TNamedKey& key : NamedKeys)
        if (key.Code == code) return key.Name;
    if (!IsSymbolKey(code)) return {};
    const auto typed = static_cast<char32_t>(code - VK::SymbolKey);
    // Only Latin-1 letters are made small here, so Ü (code 0x1DC) becomes "ü", while Ф keeps its
    // capital's number and becomes "U+0424".
    const char32_t c = typed <= 0xFF ? SmallLetter(typed) : typed;
    if (c <= 0xFF) return Utf8Of(c);
    // Beyond Latin-1 by its number, so that the name can be written in any encoding.
    char number[16]; // "U+" and at most eight digits, as the compiler counts them
    // A 16-bit code less SymbolKey is at most 0xFEFF, so there are always four digits, the length
    // KeyFromName expects.
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
    return number;
}

std::optional<uint16_t> KeyFromName(std::string_view name) {
    for (const TNamedKey& key : NamedKeys)
        if (SameAsciiNoCase(name, key.Name)) return key.Code;
    // A lone "f" is too short for this branch and ends up as the letter key. The limit of three
    // characters keeps the number small enough for stoi; "F5" gives 116, "F25" no key.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        name.size() <= 3) {
        const int n = std::stoi(std::string(name.substr(1)));
        if (n >= 1 && n <= 24) return static_cast<uint16_t>(VK::F1 + n - 1);
        return std::nullopt;
    }
    if (name.size() == 4 && SameAsciiNoCase(name.substr(0, 3), "Num") && name[3] >= '0' &&
        name[3] <= '9')
        return static_cast<uint16_t>(VK::Numpad0 + (name[3] - '0'));
    if (name.size() == 6 && (name[0] == 'U' || name[0] == 'u') && name[1] == '+') {
        unsigned number = 0;
        const auto [end, ec] =
            std::from_chars(name.data() + 2, name.data() + name.size(), number, 16);
        // The whole rest must be hexadecimal: "U+04G1" stops at the G and is refused.
        if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
        return KeyFromCharacter(number);
    }
    const std::optional<char32_t> c = SingleCharacter(name);
    return c ? KeyFromCharacter(*c) : std::nullopt;
}

std::optional<uint16_t> KeyFromCharacter(char32_t c) {
    // The upper limit, 0xFEFF, keeps SymbolKey + c within 16 bits. The blank is refused because
    // that key has its own code, VK::Space.
    if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c > 0xFFFF - VK::SymbolKey)
        return std::nullopt;
    if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<uint16_t>(c);
    // Both forms of a letter share the capital's code: ф and Ф both give 0x524.
    return static_cast<uint16_t>(VK::SymbolKey + CapitalLetter(c));
}

std::string KeyCaption(uint16_t code) {
    if (IsSymbolKey(code)) return Utf8Of(SmallLetter(static_cast<char32_t>(code - VK::SymbolKey)));
    if (code >= VK::Numpad0 && code <= VK::Numpad0 + 9)
        return "Num " + std::to_string(code - VK::Numpad0);
    // These three have no row in NamedKeys, so KeyName would leave their caption empty.
    if (code == VK::Escape) return "Esc";
    if (code == VK::Menu) return "Alt";
    if (code == VK::DeadKey) return "Tottaste";
    for (const TNamedKey& key : NamedKeys)
        if (key.Code == code) return key.Caption;
    return KeyName(code);
}

TKeyCommand CommandForKey(uint16_t vk, const TKeyMap& keys) {
    // A letter key is left to the character event that follows, where the shift state shows in the
    // typed letter.
    if (ActsByCharacter(vk)) return {};
    const std::optional<TGameCommand> command = keys.CommandOn(vk);
    return command ? CommandAction(*command) : TKeyCommand{};
}

TKeyCommand CommandForChar(char16_t ch, const TKeyMap& keys) {
    // Only a small letter acts: with Shift or Caps Lock its capital does nothing.
    const std::optional<uint16_t> key = KeyFromCharacter(ch);
    // Digits and symbols stop here as well, since SmallLetterOf gives 0 for them; CommandForKey
    // has already served their keys.
    if (!key || SmallLetterOf(*key) != ch) return {};
    const std::optional<TGameCommand> command = keys.CommandOn(*key);
    return command ? CommandAction(*command) : TKeyCommand{};
}
