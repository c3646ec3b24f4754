// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {
// The characters of bytes 0x80..0x9F; the undefined ones stand for themselves.
constexpr std::array<char32_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character that starts at `pos`, which then moves past it; nothing when the bytes there
// are no well-formed UTF-8 (overlong, a surrogate, beyond U+10FFFF, cut short).
std::optional<char32_t> NextCharacter(std::string_view text, size_t& pos) {
    // pos must lie inside the text, as this byte is read unchecked. On failure pos stays where it
    // was.
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length;
    char32_t c;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 are refused because they could only spell ASCII in two bytes.
        length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F;
        // After 0xE0 a second byte below 0xA0 would spell a character under U+0800, which fits in
        // two bytes.
        if (lead == 0xE0) low = 0xA0;
        // 0xED followed by 0xA0 or more would be a surrogate, U+D800 to U+DFFF.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07;
        // The same for four bytes: below 0x90 the character would fit in three, and after 0xF4
        // anything above 0x8F passes U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return std::nullopt;
    }
    // Must precede the loop, which reads up to length - 1 bytes past the lead.
    if (text.size() - pos < length) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return std::nullopt;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = c << 6 | (b & 0x3F);
    }
    pos += length;
    return c;
}

// The limits are what 7, 11 and 16 bits can hold. U+00E9 becomes C3 A9: the top bits 3 go into the
// lead, the low six, 0x29, into the second byte.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Pairs of capital and small letters where they alternate: from `first` to `last`, the capital
// on the even or the odd code point as `capitalEven` says, its small letter one above it.
struct TAlternating {
    char32_t First, Last;
    bool CapitalEven;
};
// Ranges break where the parity of the capitals changes or a character has no neighbour as its
// partner, such as U+0138 or U+0178. SmallLetter and Capital both read this table, so a change
// here affects both directions.
constexpr TAlternating AlternatingCases[] = {
    {0x100, 0x12F, true},  {0x132, 0x137, true},   {0x139, 0x148, false},  {0x14A, 0x177, true},
    {0x179, 0x17E, false}, {0x1CD, 0x1DC, false},  {0x1DE, 0x1EF, true},   {0x1F8, 0x21F, true},
    {0x222, 0x233, true},  {0x460, 0x481, true},   {0x490, 0x4BF, true},   {0x4C1, 0x4CE, false},
    {0x4D0, 0x52F, true},  {0x1E00, 0x1E95, true}, {0x1EA0, 0x1EFF, true},
};
// Blocks of capitals whose small letters lie `offset` above them.
struct TShifted {
    char32_t First, Last, Offset;
};
// First and Last are the capitals. The Latin block is split to leave out U+00D7, the
// multiplication sign, and with it U+00F7, the division sign.
constexpr TShifted ShiftedCases[] = {
    {0xC0, 0xD6, 0x20},   {0xD8, 0xDE, 0x20},   {0x386, 0x386, 0x26}, {0x388, 0x38A, 0x25},
    {0x38C, 0x38C, 0x40}, {0x38E, 0x38F, 0x3F}, {0x391, 0x3A1, 0x20}, {0x3A3, 0x3AB, 0x20},
    {0x400, 0x40F, 0x50}, {0x410, 0x42F, 0x20}, {0x531, 0x556, 0x30},
};

constexpr char32_t Capital(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    // Its capital, U+0178, lies higher than the small letter, so neither table can express the
    // pair.
    if (c == 0xFF) return 0x178; // ÿ
    for (const TShifted& b : ShiftedCases)
        if (c >= b.First + b.Offset && c <= b.Last + b.Offset) return c - b.Offset;
    // First is a capital in each range, hence the strict comparison. U+0161 is odd in a range with
    // even capitals and gives U+0160.
    for (const TAlternating& b : AlternatingCases)
        if (c > b.First && c <= b.Last && (c % 2 == 0) != b.CapitalEven) return c - 1;
    return c;
}

constexpr char32_t CharacterOfByte(unsigned char b) {
    return b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char32_t{b};
}

// Built at compile time by going from byte to character, to its capital and back to a byte. 0xE9
// gives 0xC9, 0x9A gives 0x8A and 0xFF gives 0x9F; a byte whose character has no other capital
// maps to itself.
constexpr std::array<unsigned char, 256> CapitalBytes = [] {
    std::array<unsigned char, 256> capitals{};
    for (size_t b = 0; b < capitals.size(); ++b) {
        capitals[b] = static_cast<unsigned char>(b);
        const char32_t own = CharacterOfByte(static_cast<unsigned char>(b));
        const char32_t capital = Capital(own);
        if (capital == own) continue;
        for (size_t other = 0; other < capitals.size(); ++other)
            if (CharacterOfByte(static_cast<unsigned char>(other)) == capital)
                capitals[b] = static_cast<unsigned char>(other);
    }
    return capitals;
}();
} // namespace

// U+20AC is first in High and gives 0x80. U+0080 itself has no byte, while U+0081 is found in High
// and keeps its value.
std::optional<char> ToWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    const auto at = std::find(High.begin(), High.end(), c);
    if (at == High.end()) return std::nullopt;
    return static_cast<char>(0x80 + (at - High.begin()));
}

// Pure ASCII and empty text give false: they read the same in both encodings, so they are no
// evidence of UTF-8. One malformed sequence also gives false.
bool IsUtf8Text(std::string_view text) {
    bool beyondAscii = false;
    for (size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (!NextCharacter(text, pos)) return false;
        beyondAscii = true;
    }
    return beyondAscii;
}

// All or nothing: malformed UTF-8 or a single character the code page lacks discards the whole
// result.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const auto c = NextCharacter(utf8, pos);
        const auto byte = c ? ToWindows1252(*c) : std::nullopt;
        if (!byte) return std::nullopt;
        out += *byte;
    }
    return out;
}

// Cannot fail, since CharacterOfByte covers all 256 bytes. The reserve is an estimate: the euro
// sign takes three bytes, and the string then grows by itself.
std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, CharacterOfByte(b));
    }
    return out;
}

std::optional<char32_t> SingleCharacter(std::string_view utf8) {
    if (utf8.empty()) return std::nullopt;
    size_t pos = 0;
    const std::optional<char32_t> c = NextCharacter(utf8, pos);
    // Bytes left over mean a second character, so a letter followed by a separate combining accent
    // is refused too.
    if (!c || pos != utf8.size()) return std::nullopt;
    return c;
}

std::string Utf8Of(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

// The inverse of Capital for the pairs in the tables; a character without a small letter there
// comes back unchanged.
char32_t SmallLetter(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c == 0x178) return 0xFF; // Ÿ
    for (const TShifted& b : ShiftedCases)
        if (c >= b.First && c <= b.Last) return c + b.Offset;
    for (const TAlternating& b : AlternatingCases)
        if (c >= b.First && c <= b.Last && (c % 2 == 0) == b.CapitalEven) return c + 1;
    return c;
}

char32_t CapitalLetter(char32_t c) {
    return Capital(c);
}

// The index is the byte as unsigned char; a plain char may be negative.
const std::array<unsigned char, 256>& Windows1252Capitals() {
    return CapitalBytes;
}

// Changes bytes in place and keeps the length. Letters beyond U+00FF stay as they are. C3 A9
// becomes C3 89, from U+00E9 to U+00C9.
std::string Latin1CapitalsOfUtf8(std::string_view name) {
    std::string out(name);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00FF: the second byte is 0x80 plus the letter's low six bits.
            const auto d = static_cast<unsigned char>(out[i + 1]);
            if (d >= 0x80 && d <= 0xBF) {
                const char32_t capital = Capital(0xC0 + (d - 0x80));
                // The capital of U+00FF is U+0178, which does not fit behind the lead 0xC3, so
                // that letter is kept.
                if (capital <= 0xFF) out[i + 1] = static_cast<char>(0x80 + (capital - 0xC0));
            }
            ++i;
        }
    }
    return out;
}

// Bytes outside a..z must match exactly, accented letters included. The sizes are compared first
// because std::equal takes no end for b here.
bool SameAsciiNoCase(std::string_view a, std::string_view b) {
    auto capital = [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return capital(x) == capital(y);
           });
}
