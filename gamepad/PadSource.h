// SPDX-License-Identifier: GPL-3.0-or-later
// What the pad module hands the game: the pads connected and pulled, their buttons pressed and
// let go, and where the left stick and the triggers stand. The module reads the pads through
// SDL; the game only reads these events, so it links nothing of SDL.
#pragma once

#include "model/PadButtons.h"

#include <cstdint>
#include <vector>

enum class TPadAxis : uint8_t { LeftX, LeftY, LeftTrigger, RightTrigger };

struct TPadEvent {
    enum class TKind : uint8_t { Added, Removed, Down, Up, Axis };
    TKind Kind = TKind::Added;
    int32_t Pad = 0;                      // the pad's number, for as long as it is connected
    TPadButton Button = TPadButton::None; // Down and Up
    TPadAxis Axis = TPadAxis::LeftX;      // Axis
    // Axis: the stick from -32768 (left, up) to 32767 (right, down), a trigger from 0 (let go)
    // to 32767 (pulled all the way).
    int16_t Value = 0;
};

class IPadSource {
public:
    virtual ~IPadSource() = default;
    // Appends what the pads did since the last call, in order; a pad connected before the
    // first call is reported as added by it. Called on one thread only, and never blocks.
    virtual void Poll(std::vector<TPadEvent>& events) = 0;
};

// The function a pad module exports: it makes the module's source of pad events, which the
// caller owns, or nothing when the pads cannot be read (no SDL that starts). The number in its
// name changes whenever IPadSource or TPadEvent does, so an old module is not used.
using TMakePadSource = IPadSource* (*)();
inline constexpr char PadModuleEntry[] = "kavorn_make_pad_source_1";
