// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons of a gamepad as the game knows them, and which button each game command is on.
// The buttons are those of a standard game controller (the layout of an Xbox pad: A, B, X, Y,
// the shoulder buttons LB and RB, the triggers LT and RT, Back, Start, the D-pad, ...), named as
// the pad library names them in its mappings ("a", "leftshoulder", "dpleft"), so that the
// settings file reads like the pad's own documentation. Kept apart from the pad library itself,
// so the settings file and the key dialog know the buttons without it.
#pragma once

#include "model/KeyCommands.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// In the order of the pad library's own button numbers, the triggers (which it counts as axes)
// after them.
enum class TPadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Misc1,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
    LeftTrigger,
    RightTrigger,
    None, // no button: a command that is on none
};
inline constexpr size_t PadButtonCount = static_cast<size_t>(TPadButton::None);

// The button's name in the settings file ("a", "leftshoulder", "lefttrigger"); empty for None.
const char* PadButtonName(TPadButton button);
// The button of a name as PadButtonName writes it, in any case; none for a name no button has.
std::optional<TPadButton> PadButtonFromName(std::string_view name);
// The button's name for the player ("A", "LB", "LT", "D-Pad links"), UTF-8.
const char* PadButtonCaption(TPadButton button);

// Which button each game command is on. Back always starts a new game, as F2 does, and the
// left stick always shifts the piece, beside the buttons of the four shifts.
class TPadMap {
public:
    // The built-in buttons: the D-pad, A, B, X / Y, LB / RB, LT / RT and Start.
    static const TPadMap& Builtin();

    TPadButton Button(TGameCommand command) const { return Buttons[static_cast<size_t>(command)]; }
    void SetButton(TGameCommand command, TPadButton button) {
        Buttons[static_cast<size_t>(command)] = button;
    }
    // The command on a button; none when the button is free.
    std::optional<TGameCommand> CommandOn(TPadButton button) const;
    // Each command's button, where two commands share one, goes back to its built-in button,
    // until no button is shared any more.
    void ResolveDuplicates();

    bool operator==(const TPadMap&) const = default;

private:
    std::array<TPadButton, GameCommandCount> Buttons{};
};

// Why a button cannot be chosen for a command, in the dialog's words; nothing when it can.
// Back starts a new game and Guide belongs to the system; a button on another command is taken.
std::optional<std::string> PadRefusalOf(TPadButton button, TGameCommand command,
                                        const TPadMap& buttons);

// Whether a command carries on while its button is held, as a held key repeats: the shifts and
// the sink step do; a turn, the drop and the pause act once a press.
bool RepeatsWhileHeld(TGameCommand command);
