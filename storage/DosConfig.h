// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file "config.dat" of the DOS edition: a short run of bytes without header that
// holds the pit size, level, difficulty, piece set, the switches and the depth colours, either
// as palette indices or, after format byte 1, as Windows colour values.
#pragma once

#include "model/DosPalette.h"
#include "model/GameSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// No byte past this many is ever read: a file with its Windows colours ends here.
inline constexpr size_t DosConfigMaxSize = 103;

// Takes the settings of a DOS file from its bytes (only the first DosConfigMaxSize count) and
// returns true; returns false and changes nothing when the file is refused: shorter than 29
// bytes, with format byte 1 but cut inside its colours (31 to 102 bytes), or holding any value
// the game cannot take (piece-set byte outside 1..3, width or height outside 3..7, depth
// outside 6..18, level above 9, difficulty above 15 or not below the limit of depth and piece
// set, a palette index above 15, a colour value with a non-zero high byte). `Szenario` is not
// in the file and keeps its value; `Animation` only changes when byte 29 is there; the colours
// come from the indices, or with format byte 1 from the colour values when they are there.
// `indices` receives the file's palette indices, entry 1 the first in the file (depth 18).
bool ReadDosConfig(std::string_view bytes, TGameSettings& settings, TDepthColours& colours,
                   std::array<uint8_t, 19>& indices);
