// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS settings file "config.dat" that the import tests read, and the fuzz target of the
// DOS reader starts from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace DosFixture {
// The palette indices of the file, in file order (depth 18 first); entry 0 is not in the file.
inline constexpr std::array<uint8_t, 19> FileIndices = {0, 15, 14, 13, 12, 11, 10, 9, 8, 7,
                                                        6, 5,  4,  3,  2,  1,  0,  1, 2};

// The colour value the file holds for a depth 1..18 (read with format byte 1).
constexpr uint32_t ColourValue(size_t depth) {
    return 0x010203 * static_cast<uint32_t>(depth);
}

// The file cut to `size` bytes (padded with 0xEE beyond 103): the hard set, 4 x 6 x 15,
// level 3, preview on, error display off, sound off, scoring on, the indices above,
// difficulty 2, animation off, one unused byte, then the colour values.
inline std::string DosFile(uint8_t format, size_t size) {
    std::string bytes = {static_cast<char>(format), 3, 4, 6, 15, 3, 1, 0, 0, 1};
    for (size_t i = 1; i <= 18; ++i) bytes += static_cast<char>(FileIndices[i]);
    bytes += {2, 0, 0};
    for (size_t i = 1; i <= 18; ++i)
        for (int b = 0; b < 4; ++b) bytes += static_cast<char>((ColourValue(i) >> (8 * b)) & 0xFF);
    bytes.resize(size, static_cast<char>(0xEE));
    return bytes;
}
} // namespace DosFixture
