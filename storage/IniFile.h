// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a Windows profile file (an INI file), applied to its bytes: read one key of a
// section, write one key of a section, and leave every other byte of the file as it was.
//
// Names are Windows-1252 bytes and match without regard to letter case. A line "[name]" opens a
// section (the name is what stands between '[' and the last ']'); a line "key=value" is a key,
// with blanks around the key and around the value trimmed and the first '=' splitting them;
// lines starting with ';' are comments; lines before the first section and lines without '='
// belong to no key. Lines end in CR LF or LF; a CR LF is written for every line we add.
//
// A file that an editor has saved in UTF-8 (every byte above 0x7F part of a well-formed UTF-8
// sequence, and at least one such byte) is read by its characters: its names and values are
// taken as the Windows-1252 bytes of their characters, and a name or value with a character
// that Windows-1252 lacks matches nothing and reads as missing. Any other file is Windows-1252,
// byte for byte. A key written into a UTF-8 file gets the Windows-1252 spelling of its line's
// name, so the Windows edition finds it; its other lines keep their bytes. Which of the two a
// file is follows from all its bytes, so a write that takes away its last byte that is not UTF-8,
// or adds the first, changes how the names and values of its other lines read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A file's text split into its lines once, so that many keys are read or written without
// reading the whole text again for each. The bytes after some writes are those that
// IniWriteString gives when the same writes are made one after the other.
class TIniText {
public:
    explicit TIniText(std::string_view text);

    // The value of `key` in `section` as the Windows profile functions return it: blanks
    // trimmed, one pair of enclosing quotes (' or ") removed. The first section of that name
    // and the first key of that name in it win. Nothing when the section or the key is missing.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    // Sets `key` in `section` to `value`. An existing key keeps its line and only its value
    // changes (its line end too stays as it was); an equal value leaves the line unchanged. A
    // new key goes after the last line of the section that is not blank; a missing section is
    // appended at the end of the file, after a blank line.
    void Write(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes as they are now.
    const std::string& Bytes() const& { return Text; }

    // True when what the text knows of its lines (and of the section it found last) is what
    // reading its bytes afresh gives. Every write keeps it so; then a write acts on the text as
    // it would on a fresh copy of its bytes. Checked without copying anything, so a fuzz target
    // can ask after every write.
    bool Consistent() const;
    std::string Bytes() && { return std::move(Text); }

private:
    enum class Kind : uint8_t { Blank, Comment, Section, Key, Other };

    // One line of the file, with what it means. Name and value offsets count from Begin.
    // Kept small: a save parses the text once, but the lines are many.
    struct Line {
        size_t Begin = 0;       // where the line starts in Text
        size_t Size = 0;        // with its line end
        uint32_t NameBegin = 0; // the section's or the key's name
        uint32_t NameEnd = 0;
        uint32_t ValueBegin = 0; // the key's value, blanks trimmed
        uint32_t ValueEnd = 0;
        Kind What = Kind::Blank;
        bool HasLineEnd = false; // the line ends in LF (the last line of a file may not)
        bool Ascii = true;
        bool Utf8 = true; // well-formed UTF-8
        bool operator==(const Line&) const = default;
    };

    // The first section of a name: its header line and the lines [First, Last) that belong
    // to it.
    struct SectionRange {
        size_t Header = 0;
        size_t First = 0;
        size_t Last = 0;
    };

    static Line ParseLine(std::string_view bytes);
    std::string_view BytesOf(const Line& line) const;
    std::string_view NameOf(const Line& line) const;
    std::string_view ValueOf(const Line& line) const;
    // Puts the lines of `bytes` in place of `count` lines from `at`.
    void Splice(size_t at, size_t count, std::string_view bytes);
    bool IsUtf8() const { return NotUtf8Lines == 0 && NotAsciiLines > 0; }
    // A name or value as Windows-1252 bytes; nothing for a UTF-8 text that it cannot spell.
    std::optional<std::string> Spelled(std::string_view bytes) const;
    // True when a line's name is `wanted` (Windows-1252) but for letter case.
    bool SameName(const Line& line, std::string_view wanted) const;
    std::optional<SectionRange> FindSection(std::string_view section) const;
    // Where in Sections the first section of a name is; Sections.size() when there is none.
    size_t FirstSectionNamed(std::string_view section) const;
    std::optional<size_t> FindKey(const SectionRange& range, std::string_view key) const;

    std::string Text;
    std::vector<Line> Lines;
    std::vector<size_t> Sections; // the lines that open a section, in file order
    // The section the last lookup asked for and where in Sections it was found (its size: not
    // found), as the keys of one section are read one after the other. A change to the section
    // headers, or to whether the file is UTF-8, forgets it.
    struct Lookup {
        std::string Name;
        size_t Index = 0;
    };
    mutable std::optional<Lookup> LastFound;
    size_t NotUtf8Lines = 0;
    size_t NotAsciiLines = 0;
};

// IniReadString(text, ...) is TIniText(text).Read(...).
std::optional<std::string> IniReadString(std::string_view text, std::string_view section,
                                         std::string_view key);

// The file's bytes after TIniText(text).Write(section, key, value).
std::string IniWriteString(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value);

// True when the two names are equal but for letter case: ASCII and the letters of
// Windows-1252 ("HÖHE" is "höhe", 0xD6 matches 0xF6; also Š, Œ, Ž, Ÿ).
bool IniSameName(std::string_view a, std::string_view b);
