// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one place for text coding and letter case: the two ways a settings file's text may
// be spelled (Windows-1252, as the Windows edition writes it, and UTF-8, as an editor on Linux
// saves it again), single characters in UTF-8, and the capital and small letters that names
// and keys are compared by.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// True when every byte above 0x7F belongs to a well-formed UTF-8 sequence and there is at
// least one such byte: text that only UTF-8 explains. Plain ASCII is not.
bool IsUtf8Text(std::string_view text);

// The Windows-1252 byte of a character; nothing for a character that Windows-1252 lacks.
std::optional<char> ToWindows1252(char32_t c);

// The Windows-1252 bytes of UTF-8 text; nothing when it is no well-formed UTF-8 or holds a
// character that Windows-1252 lacks. The five bytes that Windows-1252 leaves undefined stand
// for the control characters of the same code (0x81 for U+0081).
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

// The UTF-8 spelling of Windows-1252 text; the inverse of Utf8ToWindows1252.
std::string Windows1252ToUtf8(std::string_view text);

// The one character of a UTF-8 text, or nothing when it holds more or less than one, or is no
// well-formed UTF-8.
std::optional<char32_t> SingleCharacter(std::string_view utf8);

// The UTF-8 spelling of one character.
std::string Utf8Of(char32_t c);

// The small letter of a capital and the capital of a small letter, for the letters keyboards
// type: Latin with its accents, Greek, Cyrillic and Armenian. Anything else, and the letters
// without a single partner (ß, ı, İ, final ς), stay as they are.
char32_t SmallLetter(char32_t c);
char32_t CapitalLetter(char32_t c);

// Per Windows-1252 byte, the byte of its capital (CapitalLetter where Windows-1252 has it; ÿ
// becomes Ÿ, š Š); every other byte stands for itself. A table: names are compared by it
// letter by letter.
const std::array<unsigned char, 256>& Windows1252Capitals();

// A name in UTF-8 with its ASCII letters and its Latin-1 letters à..þ made capitals, byte for
// byte: a two-byte sequence of a small Latin-1 letter becomes its capital's, and every other
// byte, well-formed or not, stays (a byte after 0xC3 is never folded on its own).
std::string Latin1CapitalsOfUtf8(std::string_view name);

// True when the two texts are the same but for the letter case of ASCII letters.
bool SameAsciiNoCase(std::string_view a, std::string_view b);
