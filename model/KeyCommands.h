// SPDX-License-Identifier: GPL-3.0-or-later
// What a key does in the game: the codes of the keys, the game commands a player can put on keys
// of their choice, and the key map that says which key each command is on. Kept apart from any
// window toolkit so they can be read and tested as tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The codes of the keys the game reads: the Windows virtual-key codes, and for a key without one
// (a key that types a symbol or a letter outside A to Z) SymbolKey plus the character it types.
// Every key event is translated to these once.
namespace VK {
inline constexpr uint16_t Back = 8;
inline constexpr uint16_t Tab = 9;
inline constexpr uint16_t Clear = 12; // the middle of the number pad without Num Lock
inline constexpr uint16_t Return = 13;
inline constexpr uint16_t Shift = 16;
inline constexpr uint16_t Control = 17;
inline constexpr uint16_t Menu = 18; // the Alt key
inline constexpr uint16_t Pause = 19;
inline constexpr uint16_t Capital = 20;
inline constexpr uint16_t Escape = 27;
inline constexpr uint16_t Space = 32;
inline constexpr uint16_t Prior = 33;
inline constexpr uint16_t Next = 34;
inline constexpr uint16_t End = 35;
inline constexpr uint16_t Home = 36;
inline constexpr uint16_t Left = 37;
inline constexpr uint16_t Up = 38;
inline constexpr uint16_t Right = 39;
inline constexpr uint16_t Down = 40;
inline constexpr uint16_t Insert = 45;
inline constexpr uint16_t Delete = 46;
inline constexpr uint16_t Apps = 93; // the context-menu key
// A dead key (^ on a French keyboard, ´ on a German one): it types nothing itself but waits to
// put its accent on the next letter. No command can be on it.
inline constexpr uint16_t DeadKey = 0xE5;
inline constexpr uint16_t Numpad0 = 96; // Numpad0 + n: the digit n on the number pad
inline constexpr uint16_t Multiply = 106;
inline constexpr uint16_t Add = 107;
inline constexpr uint16_t Subtract = 109;
inline constexpr uint16_t Decimal = 110;
inline constexpr uint16_t Divide = 111;
inline constexpr uint16_t F1 = 112; // F1 + n - 1: Fn, up to F24
inline constexpr uint16_t F2 = 113;
inline constexpr uint16_t F4 = 115;
inline constexpr uint16_t F6 = 117;
inline constexpr uint16_t F12 = 123;
inline constexpr uint16_t F24 = 135;
inline constexpr uint16_t SymbolKey = 0x100; // SymbolKey + c: the key that types the character c
} // namespace VK

// The sense of a quarter turn about an axis: "vor" and "zurück" in the key dialog.
enum class TTurnSense : int8_t { Zurueck = -1, Vor = 1 };

// The angle of a quarter turn in that sense, in radians: +HalfPi for Vor, -HalfPi for Zurueck.
long double TurnAngle(TTurnSense sense);

enum class TKeyAction {
    None,  // the key does nothing in the game
    Move,  // shift or sink the piece by (Dx, Dy, Dz), then redraw it
    Drop,  // the hard drop
    Turn,  // a quarter turn about Axis in its Sense
    Pause, // pause or resume
};

struct TKeyCommand {
    TKeyAction Action = TKeyAction::None;
    // Shifts, sinks, drops and turns act only on a falling piece, i.e. while the timer runs.
    bool OnlyWhileRunning = false;
    int32_t Dx = 0, Dy = 0, Dz = 0;
    int32_t Axis = 0; // 0 x, 1 y, 2 z
    TTurnSense Sense = TTurnSense::Vor;
};

// The game commands a player can put on keys, in the order the key dialog lists them.
enum class TGameCommand {
    Links,
    Rechts,
    Hoch,
    Runter,
    Tiefer,
    Fallen,
    DrehenXVor,
    DrehenXZurueck,
    DrehenYVor,
    DrehenYZurueck,
    DrehenZVor,
    DrehenZZurueck,
    Pause,
};
inline constexpr size_t GameCommandCount = 13;

// What a command does.
TKeyCommand CommandAction(TGameCommand command);
// The command's name in the settings file's section "Tasten" ("Links", "DrehenXVor").
const char* CommandName(TGameCommand command);
// What the command does, in the player's words ("nach links", "fallen lassen"), UTF-8.
const char* CommandCaption(TGameCommand command);

// The small letter a letter key types without Shift ('a' for A, 'ě' for the key of Ě, 'ф' for
// Ф); 0 for a key that is no letter with a capital and a small form.
char32_t SmallLetterOf(uint16_t code);
// A letter key acts by the small letter it types, so Caps Lock or Shift with it does nothing (as
// with the turn letters), whatever its alphabet; every other key acts by its code, whatever the
// shift state.
bool ActsByCharacter(uint16_t code);

// Which key each game command is on.
class TKeyMap {
public:
    // The built-in keys: the arrows, Enter, Space, a/q, s/w, e/d and p.
    static const TKeyMap& Builtin();

    uint16_t Key(TGameCommand command) const { return Keys[static_cast<size_t>(command)]; }
    void SetKey(TGameCommand command, uint16_t code) { Keys[static_cast<size_t>(command)] = code; }
    // The command on a key; none when the key is free.
    std::optional<TGameCommand> CommandOn(uint16_t code) const;
    // Each command's key, where two commands share one, goes back to its built-in key, until
    // no key is shared any more.
    void ResolveDuplicates();

    bool operator==(const TKeyMap&) const = default;

private:
    std::array<uint16_t, GameCommandCount> Keys{};
};

// Why a key cannot be chosen for a command, in the dialog's words; nothing when it can.
// Esc, Alt and F1 to F12 belong to the window, a dead key only waits for the next letter; a key
// on another command is taken.
std::optional<std::string> RefusalOf(uint16_t code, TGameCommand command, const TKeyMap& keys);

// A key's name in the settings file ("a", "Left", "Num8", ",", "ü"; beyond Latin-1 "U+0424"),
// UTF-8; empty for an unknown code.
std::string KeyName(uint16_t code);
// The key of a name as KeyName writes it, letters and names in any case; none for a name no key
// has.
std::optional<uint16_t> KeyFromName(std::string_view name);
// The key that types a character, the way the toolkit knows it; none for a blank or control
// character.
std::optional<uint16_t> KeyFromCharacter(char32_t c);
// A key's name for the player, a letter as it is typed without Shift ("a", "ě", "Pfeil links",
// "Leertaste", "Num 8"), UTF-8.
std::string KeyCaption(uint16_t code);

// The command of a key by its code; the shift state plays no part. A letter key acts by its
// character instead. The function keys belong to the menus, which bind their own.
TKeyCommand CommandForKey(uint16_t vk, const TKeyMap& keys = TKeyMap::Builtin());
// The command of a typed character: the lower-case letter of a letter key on a command.
TKeyCommand CommandForChar(char16_t ch, const TKeyMap& keys = TKeyMap::Builtin());
