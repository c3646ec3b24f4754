// SPDX-License-Identifier: GPL-3.0-or-later
// From what the pads do to what the game does: a press of a command's button carries the
// command out; a held shift (D-pad or left stick) or sink step repeats as a held key does; the
// stick and the triggers act beyond their dead zones; Back starts a new game; a pad pulled out is
// told. Plain C++ with the time handed in, so that every rule can be tested without a clock.
#pragma once

#include "gamepad/PadSource.h"

#include <cstdint>
#include <map>
#include <vector>

// How a held command repeats: as the keyboard's auto-repeat, a delay and then a steady rate.
struct TPadTiming {
    uint32_t RepeatDelay = 500;   // ms from the press to the first repeat
    uint32_t RepeatInterval = 33; // ms between repeats
};

// A direction of the left stick, or a trigger, counts as pressed from half way (StickPress) and
// as let go again only within the dead zone (below StickRelease), so that a stick resting
// slightly off its middle, or wobbling around half way, does nothing.
inline constexpr int32_t StickPress = 16384;
inline constexpr int32_t StickRelease = 8000;

// What a pad asks of the game.
struct TPadAction {
    enum class TKind : uint8_t {
        Command, // carry out Command, as its key does
        NewGame, // Back: a new game, as F2
        Pulled,  // a pad was pulled out
        Pressed, // Button went down (also when no command is on it): for the key dialog
    };
    TKind Kind = TKind::Command;
    TGameCommand Command = TGameCommand::Links;
    TPadButton Button = TPadButton::None;

    bool operator==(const TPadAction&) const = default;
};

class TPadControl {
public:
    explicit TPadControl(TPadTiming timing = {}) : Timing(timing) {}

    // The commands' buttons, read at every press, so a change acts at once; none: built-in.
    const TPadMap* Buttons = nullptr;

    // Takes what the pads did at `now` (ms of the tick clock) and appends what the game is to do:
    // the presses in their order, then the repeats of held commands that are due by now.
    void Handle(const std::vector<TPadEvent>& events, uint32_t now,
                std::vector<TPadAction>& actions);

    // The pads connected.
    size_t PadCount() const { return Pads.size(); }
    // Whether a command is held that repeats.
    bool Holding() const { return !Held.empty(); }

private:
    // What is held of one pad: the stick's four directions and the two triggers.
    struct TPad {
        bool Left = false, Right = false, Up = false, Down = false;
        bool LeftTrigger = false, RightTrigger = false;
    };
    // A held command that repeats, by its pad and what holds it (a button, or a stick
    // direction counted after the buttons).
    struct THeldKey {
        int32_t Pad;
        int Source;
        bool operator<(const THeldKey& o) const {
            return Pad != o.Pad ? Pad < o.Pad : Source < o.Source;
        }
    };
    struct THeld {
        TGameCommand Command;
        uint32_t NextAt; // when it repeats next
    };

    void Press(int32_t pad, int source, TPadButton button, std::optional<TGameCommand> command,
               uint32_t now, std::vector<TPadAction>& actions);
    void Release(int32_t pad, int source) { Held.erase({pad, source}); }
    // A stick direction or trigger: pressed from StickPress on, let go below StickRelease.
    void Follow(int32_t pad, bool& pressed, int32_t value, int source, TPadButton button,
                std::optional<TGameCommand> command, uint32_t now,
                std::vector<TPadAction>& actions);
    const TPadMap& Map() const { return Buttons ? *Buttons : TPadMap::Builtin(); }

    TPadTiming Timing;
    std::map<int32_t, TPad> Pads;
    std::map<THeldKey, THeld> Held;
};
