// SPDX-License-Identifier: GPL-3.0-or-later
// The parameters of a game that the whole program reads; held by the game cycle.
#pragma once

#include "model/KeyCommands.h"
#include "model/PadButtons.h"

#include <array>
#include <cstdint>

// The depth colours, entry 1 for the floor layer, $00BBGGRR; entry 0 is unused.
using TDepthColours = std::array<uint32_t, 19>;

// The depth colours of a new player: magenta on the floor layer, through red, yellow and green,
// to dark blue at the top of an 18-layer pit.
inline constexpr TDepthColours DefaultDepthColours = {
    0x00000000, // unused
    0x00FF00FF, 0x008000FF, 0x00800080, 0x00400040, 0x00800040, 0x00A00000,
    0x00FF0000, 0x00FF8000, 0x00FFFF00, 0x0040FF00, 0x00008000, 0x00408000,
    0x0000FF00, 0x0000FF80, 0x0000FFFF, 0x000080FF, 0x000000FF, 0x00000080,
};

struct TGameSettings {
    int32_t Breite = 5;        // pit width, 3..7
    int32_t Hoehe = 5;         // pit height, 3..7
    int32_t Tiefe = 12;        // pit depth, 6..18
    int32_t StartLevel = 5;    // 0..9
    int32_t BlockSet = 2;      // 0 Einfach, 1 Mittel, 2 Schwer
    int32_t Schwierigkeit = 0; // pre-filled bottom layers, 0..15
    int32_t Szenario = 0;      // pattern of the pre-filling, 0..5
    bool Wertung = true;       // results go into the highscore table
    bool Ton = true;           // sound cues
    bool FehlerAnzeige = false;
    bool Vorschau = false;
    bool Animation = true;
    TKeyMap Keys = TKeyMap::Builtin();    // which key each game command is on
    TPadMap Buttons = TPadMap::Builtin(); // which gamepad button each game command is on
    TDepthColours DepthColours = DefaultDepthColours; // the cubes' colour in each layer
    bool FarbVerlauf = false; // the blue gradient behind the pit; never kept in the settings file
};

// Difficulties 0 .. L-1 are offered in the menus; the hard set leaves two more layers free.
inline int32_t SchwierigkeitLimit(int32_t tiefe, int32_t blockSet) {
    return blockSet == 2 ? tiefe - 4 : tiefe - 2;
}
