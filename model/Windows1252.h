// The two ways a settings file's text may be spelled: Windows-1252, as the Windows edition
// writes it, and UTF-8, as an editor on Linux saves it again.
#pragma once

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
