// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the DOS edition's palette indices 0..15, as $00BBGGRR: the DOS settings file
// names its depth colours by these indices, and the colour dialog offers entries 1 to 12.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::array<uint32_t, 16> DosPalette = {
    0x000000, 0x00FFFF, 0x0080FF, 0x0158E9, 0x0000FF, 0x8000FF, 0x800080, 0x400040,
    0xA00000, 0xFF8000, 0xFFFF00, 0x40FF00, 0x00FF80, 0xA0A0A0, 0x5C5C5C, 0xFFFFFF,
};
