// The rules of a Windows profile file (an INI file), applied to its bytes: read one key of a
// section, write one key of a section, and leave every other byte of the file as it was.
//
// Names are Windows-1252 bytes and match without regard to letter case. A line "[name]" opens a
// section (the name is what stands between '[' and the last ']'); a line "key=value" is a key,
// with blanks around the key and around the value trimmed and the first '=' splitting them;
// lines starting with ';' are comments; lines before the first section and lines without '='
// belong to no key. Lines end in CR LF or LF; a CR LF is written for every line we add.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of `key` in `section` as the Windows profile functions return it: blanks trimmed,
// one pair of enclosing quotes (' or ") removed. The first section of that name and the first
// key of that name in it win. Nothing when the section or the key is missing.
std::optional<std::string> IniReadString(std::string_view text, std::string_view section,
                                         std::string_view key);

// The file's bytes after `key` in `section` is set to `value`. An existing key keeps its line
// and only its value changes (its line end too stays as it was); an equal value leaves the file
// unchanged. A new key goes after the last line of the section that is not blank; a missing
// section is appended at the end of the file, after a blank line.
std::string IniWriteString(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value);

// True when the two names are equal but for letter case: ASCII and the letters of
// Windows-1252 ("HÖHE" is "höhe", 0xD6 matches 0xF6; also Š, Œ, Ž, Ÿ).
bool IniSameName(std::string_view a, std::string_view b);
