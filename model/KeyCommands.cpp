#include "model/KeyCommands.h"

#include "model/Bindings.h"
#include "model/Punkt3D.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {
TKeyCommand Move(int32_t dx, int32_t dy, int32_t dz) {
    return {TKeyAction::Move, true, dx, dy, dz, 0, 0};
}
TKeyCommand Turn(int32_t axis, long double angle) {
    return {TKeyAction::Turn, true, 0, 0, 0, axis, angle};
}
TKeyCommand Plain(TKeyAction action, bool onlyWhileRunning) {
    return {action, onlyWhileRunning, 0, 0, 0, 0, 0};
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

const TCommandRow& Row(TGameCommand command) {
    return CommandRows[static_cast<size_t>(command)];
}

// Keys with a name of their own: the name in the settings file and the player's.
struct TNamedKey {
    uint16_t Code;
    const char* Name;
    const char* Caption;
};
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

bool IsLetter(uint16_t code) {
    return code >= 'A' && code <= 'Z';
}

bool IsSymbolKey(uint16_t code) {
    return code > VK::SymbolKey + 0x20 && code != VK::SymbolKey + 0x7F;
}

// UTF-8 of one character of the Basic Multilingual Plane.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The one character of a UTF-8 text, or nothing when it holds more or less than one.
std::optional<char32_t> SingleCharacter(std::string_view s) {
    if (s.empty()) return std::nullopt;
    const auto b = static_cast<unsigned char>(s[0]);
    size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 0;
    if (length == 0 || s.size() != length) return std::nullopt;
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : (b & 0x0F);
    for (size_t i = 1; i < length; ++i) {
        const auto t = static_cast<unsigned char>(s[i]);
        if ((t >> 6) != 0x2) return std::nullopt;
        c = (c << 6) | (t & 0x3F);
    }
    return c;
}

// Pairs of capital and small letters where they alternate: from `first` to `last`, the capital
// on the even or the odd code point as `capitalEven` says, its small letter one above it.
struct TAlternating {
    char32_t First, Last;
    bool CapitalEven;
};
constexpr TAlternating AlternatingCases[] = {
    {0x100, 0x12F, true},  {0x132, 0x137, true},   {0x139, 0x148, false},  {0x14A, 0x177, true},
    {0x179, 0x17E, false}, {0x1CD, 0x1DC, false},  {0x1DE, 0x1EF, true},   {0x1F8, 0x21F, true},
    {0x222, 0x233, true},  {0x460, 0x481, true},   {0x490, 0x4BF, true},   {0x4C1, 0x4CE, false},
    {0x4D0, 0x52F, true},  {0x1E00, 0x1E95, true}, {0x1EA0, 0x1EFF, true},
};
// Blocks of capitals whose small letters lie `offset` above them.
struct TShifted {
    char32_t First, Last, Offset;
};
constexpr TShifted ShiftedCases[] = {
    {0xC0, 0xD6, 0x20},   {0xD8, 0xDE, 0x20},   {0x386, 0x386, 0x26}, {0x388, 0x38A, 0x25},
    {0x38C, 0x38C, 0x40}, {0x38E, 0x38F, 0x3F}, {0x391, 0x3A1, 0x20}, {0x3A3, 0x3AB, 0x20},
    {0x400, 0x40F, 0x50}, {0x410, 0x42F, 0x20}, {0x531, 0x556, 0x30},
};

// The small letter of a capital and the capital of a small letter, for the letters keyboards
// type: Latin with its accents, Greek, Cyrillic and Armenian. Anything else, and the letters
// without a single partner (ß, ı, İ, final ς), stay as they are.
char32_t SmallLetter(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c == 0x178) return 0xFF; // Ÿ
    for (const TShifted& b : ShiftedCases)
        if (c >= b.First && c <= b.Last) return c + b.Offset;
    for (const TAlternating& b : AlternatingCases)
        if (c >= b.First && c <= b.Last && (c % 2 == 0) == b.CapitalEven) return c + 1;
    return c;
}
char32_t CapitalLetter(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c == 0xFF) return 0x178; // ÿ
    for (const TShifted& b : ShiftedCases)
        if (c >= b.First + b.Offset && c <= b.Last + b.Offset) return c - b.Offset;
    for (const TAlternating& b : AlternatingCases)
        if (c > b.First && c <= b.Last && (c % 2 == 0) != b.CapitalEven) return c - 1;
    return c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

TKeyCommand CommandAction(TGameCommand command) {
    switch (command) {
    case TGameCommand::Links: return Move(-1, 0, 0);
    case TGameCommand::Rechts: return Move(1, 0, 0);
    case TGameCommand::Hoch: return Move(0, 1, 0);
    case TGameCommand::Runter: return Move(0, -1, 0);
    case TGameCommand::Tiefer: return Move(0, 0, 1);
    case TGameCommand::Fallen: return Plain(TKeyAction::Drop, true);
    case TGameCommand::DrehenXVor: return Turn(0, HalfPi);
    case TGameCommand::DrehenXZurueck: return Turn(0, -HalfPi);
    case TGameCommand::DrehenYVor: return Turn(1, HalfPi);
    case TGameCommand::DrehenYZurueck: return Turn(1, -HalfPi);
    case TGameCommand::DrehenZVor: return Turn(2, HalfPi);
    case TGameCommand::DrehenZZurueck: return Turn(2, -HalfPi);
    case TGameCommand::Pause: return Plain(TKeyAction::Pause, false);
    }
    return {};
}

const char* CommandName(TGameCommand command) {
    return Row(command).Name;
}

const char* CommandCaption(TGameCommand command) {
    return Row(command).Caption;
}

char32_t SmallLetterOf(uint16_t code) {
    if (IsLetter(code)) return code - 'A' + 'a';
    if (!IsSymbolKey(code)) return 0;
    const auto c = static_cast<char32_t>(code - VK::SymbolKey);
    const char32_t small = SmallLetter(c);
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
    if (code == 0) return std::nullopt;
    for (size_t i = 0; i < GameCommandCount; ++i)
        if (Keys[i] == code) return static_cast<TGameCommand>(i);
    return std::nullopt;
}

void TKeyMap::ResolveDuplicates() {
    uint16_t builtin[GameCommandCount];
    for (size_t i = 0; i < GameCommandCount; ++i) builtin[i] = CommandRows[i].BuiltinKey;
    ResolveSharedCodes(Keys, builtin);
}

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
    if (owner && *owner != command)
        return KeyCaption(code) + " ist schon belegt: " + CommandCaption(*owner) + ".";
    return std::nullopt;
}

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
    const char32_t c = typed <= 0xFF ? SmallLetter(typed) : typed;
    if (c <= 0xFF) return Utf8(c);
    // Beyond Latin-1 by its number, so that the name can be written in any encoding.
    char number[16]; // "U+" and at most eight digits, as the compiler counts them
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
    return number;
}

std::optional<uint16_t> KeyFromName(std::string_view name) {
    for (const TNamedKey& key : NamedKeys)
        if (EqualNoCase(name, key.Name)) return key.Code;
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        name.size() <= 3) {
        const int n = std::stoi(std::string(name.substr(1)));
        if (n >= 1 && n <= 24) return static_cast<uint16_t>(VK::F1 + n - 1);
        return std::nullopt;
    }
    if (name.size() == 4 && EqualNoCase(name.substr(0, 3), "Num") && name[3] >= '0' &&
        name[3] <= '9')
        return static_cast<uint16_t>(VK::Numpad0 + (name[3] - '0'));
    if (name.size() == 6 && (name[0] == 'U' || name[0] == 'u') && name[1] == '+') {
        unsigned number = 0;
        const auto [end, ec] =
            std::from_chars(name.data() + 2, name.data() + name.size(), number, 16);
        if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
        return KeyFromCharacter(number);
    }
    const std::optional<char32_t> c = SingleCharacter(name);
    return c ? KeyFromCharacter(*c) : std::nullopt;
}

std::optional<uint16_t> KeyFromCharacter(char32_t c) {
    if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c > 0xFFFF - VK::SymbolKey)
        return std::nullopt;
    if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<uint16_t>(c);
    return static_cast<uint16_t>(VK::SymbolKey + CapitalLetter(c));
}

std::string KeyCaption(uint16_t code) {
    if (IsSymbolKey(code)) return Utf8(SmallLetter(static_cast<char32_t>(code - VK::SymbolKey)));
    if (code >= VK::Numpad0 && code <= VK::Numpad0 + 9)
        return "Num " + std::to_string(code - VK::Numpad0);
    if (code == VK::Escape) return "Esc";
    if (code == VK::Menu) return "Alt";
    if (code == VK::DeadKey) return "Tottaste";
    for (const TNamedKey& key : NamedKeys)
        if (key.Code == code) return key.Caption;
    return KeyName(code);
}

TKeyCommand CommandForKey(uint16_t vk, const TKeyMap& keys) {
    if (ActsByCharacter(vk)) return {};
    const std::optional<TGameCommand> command = keys.CommandOn(vk);
    return command ? CommandAction(*command) : TKeyCommand{};
}

TKeyCommand CommandForChar(char16_t ch, const TKeyMap& keys) {
    // Only a small letter acts: with Shift or Caps Lock its capital does nothing.
    const std::optional<uint16_t> key = KeyFromCharacter(ch);
    if (!key || SmallLetterOf(*key) != ch) return {};
    const std::optional<TGameCommand> command = keys.CommandOn(*key);
    return command ? CommandAction(*command) : TKeyCommand{};
}
