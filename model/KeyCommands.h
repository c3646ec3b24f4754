// What a key does in the game: the table of virtual-key codes and the table of typed
// characters, kept apart from any window toolkit so they can be read and tested as tables.
#pragma once

#include <cstdint>

// The Windows virtual-key codes the game reads; every key event is translated to these once.
namespace VK {
inline constexpr uint16_t Back = 8;
inline constexpr uint16_t Tab = 9;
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
inline constexpr uint16_t F1 = 112;
inline constexpr uint16_t F2 = 113;
inline constexpr uint16_t F4 = 115;
inline constexpr uint16_t F6 = 117;
} // namespace VK

enum class TKeyAction {
    None,    // the key does nothing in the game
    Move,    // shift or sink the piece by (Dx, Dy, Dz), then redraw it
    Drop,    // the hard drop
    Turn,    // a quarter turn about Axis in the sense of Angle
    NewGame, // start a new game
    About,   // the About window
    Pause,   // pause or resume
};

struct TKeyCommand {
    TKeyAction Action = TKeyAction::None;
    // Shifts, sinks, drops and turns act only on a falling piece, i.e. while the timer runs.
    bool OnlyWhileRunning = false;
    int32_t Dx = 0, Dy = 0, Dz = 0;
    int32_t Axis = 0;      // 0 x, 1 y, 2 z
    long double Angle = 0; // +HalfPi or -HalfPi
};

// The command of a key by its virtual-key code; the shift state plays no part.
TKeyCommand CommandForKey(uint16_t vk);
// The command of a typed character; only the listed lower-case letters act.
TKeyCommand CommandForChar(char16_t ch);
