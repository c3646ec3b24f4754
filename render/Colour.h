// SPDX-License-Identifier: GPL-3.0-or-later
// Colours as the game stores them: 32-bit $00BBGGRR (blue in the high byte), and the
// conversion to and from the toolkit's 0xAARRGGBB pixels.
#pragma once

#include <QRgb>

#include <cstdint>

// An opaque pixel of a Format_RGB32 picture from a game colour; the top byte is ignored.
inline constexpr QRgb ToQRgb(uint32_t colour) {
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

// The game colour of a pixel; alpha is dropped.
inline constexpr uint32_t FromQRgb(QRgb pixel) {
    return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

inline constexpr uint32_t ColourBlack = 0x00000000;
inline constexpr uint32_t ColourWhite = 0x00FFFFFF;
inline constexpr uint32_t ColourRed = 0x000000FF;
