// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/DosConfig.h"

namespace {
// Where each value lies in the file.
constexpr size_t FormatAt = 0, BlockSetAt = 1, BreiteAt = 2, HoeheAt = 3, TiefeAt = 4, LevelAt = 5,
                 VorschauAt = 6, FehlerAnzeigeAt = 7, TonAt = 8, WertungAt = 9, IndicesAt = 10,
                 SchwierigkeitAt = 28, AnimationAt = 29, ColoursAt = 31;
// Covers offsets 0 to 28, so every field up to the difficulty can be read unchecked; the animation
// byte at 29 may be absent.
constexpr size_t MinSize = 29;
constexpr uint8_t WithColours = 1;

bool InRange(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

// Puts four bytes together with the lowest first: 12 34 56 00 in hex gives 0x00563412. The caller
// makes sure that at + 3 lies inside the bytes.
uint32_t ColourAt(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}
} // namespace

// Everything is read into copies and handed over only after the last check, so a refused file
// changes none of the three outputs.
bool ReadDosConfig(std::string_view bytes, TGameSettings& settings, TDepthColours& colours,
                   std::array<uint8_t, 19>& indices) {
    bytes = bytes.substr(0, DosConfigMaxSize);
    if (bytes.size() < MinSize) return false;
    auto byte = [&](size_t at) -> uint8_t { return static_cast<unsigned char>(bytes[at]); };
    const bool withColours = byte(FormatAt) == WithColours;
    // Files of 29 or 30 bytes pass and keep the caller's colours; from 31 bytes on, the colour
    // table must be complete.
    if (withColours && bytes.size() > AnimationAt + 1 && bytes.size() < DosConfigMaxSize)
        return false; // the colour values are cut short

    TGameSettings read = settings;
    // The file counts from 1; a 0 becomes -1 and fails the range check below.
    read.BlockSet = byte(BlockSetAt) - 1;
    read.Breite = byte(BreiteAt);
    read.Hoehe = byte(HoeheAt);
    read.Tiefe = byte(TiefeAt);
    read.StartLevel = byte(LevelAt);
    read.Vorschau = byte(VorschauAt) != 0;
    read.FehlerAnzeige = byte(FehlerAnzeigeAt) != 0;
    read.Ton = byte(TonAt) != 0;
    read.Wertung = byte(WertungAt) != 0;
    read.Schwierigkeit = byte(SchwierigkeitAt);
    if (bytes.size() > AnimationAt) read.Animation = byte(AnimationAt) != 0;

    std::array<uint8_t, 19> readIndices{};
    for (size_t i = 1; i <= 18; ++i) {
        readIndices[i] = byte(IndicesAt + i - 1);
        // Checked even when the file brings its own colours, since the indices are handed back
        // too.
        if (readIndices[i] >= DosPalette.size()) return false;
    }

    TDepthColours readColours = colours;
    if (!withColours) {
        // The first index of the file is the deepest layer's.
        for (size_t i = 1; i <= 18; ++i) readColours[i] = DosPalette[readIndices[19 - i]];
    } else if (bytes.size() == DosConfigMaxSize) {
        // Unlike the indices, these are stored in the order of the array: colour 1 at offset 31,
        // colour 18 at 99.
        for (size_t i = 1; i <= 18; ++i) {
            readColours[i] = ColourAt(bytes, ColoursAt + 4 * (i - 1));
            if (readColours[i] > 0xFFFFFF) return false; // not an RGB value
        }
    }

    // The order matters: depth and piece set are known to be in range before SchwierigkeitLimit is
    // asked about them.
    if (!InRange(read.BlockSet, 0, 2) || !InRange(read.Breite, 3, 7) ||
        !InRange(read.Hoehe, 3, 7) || !InRange(read.Tiefe, 6, 18) ||
        !InRange(read.StartLevel, 0, 9) || !InRange(read.Schwierigkeit, 0, 15) ||
        read.Schwierigkeit >= SchwierigkeitLimit(read.Tiefe, read.BlockSet))
        return false;

    settings = read;
    colours = readColours;
    indices = readIndices;
    return true;
}
