// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/IniFile.h"

#include "model/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {
// Blanks as the profile functions trim them; 0x1A is the DOS end-of-file mark. Looked up in a
// table, as every line's ends are tested.
constexpr std::array<bool, 256> Blanks = [] {
    std::array<bool, 256> blanks{};
    // The line feed is not among them: ParseLine takes it off before it trims, and records it in
    // HasLineEnd.
    for (const unsigned char c : {' ', '\t', '\r', '\v', '\f', '\x1A'}) blanks[c] = true;
    return blanks;
}();

bool IsBlank(char ch) {
    return Blanks[static_cast<unsigned char>(ch)];
}

// Eight bytes at a time and without a test per byte: the fuzz target calls this for every line
// of every text it parses.
bool IsAscii(std::string_view text) {
    uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        // Copying the bytes works at any address, where reading through a cast pointer would need
        // an aligned one.
        std::memcpy(&word, text.data() + i, 8);
        any |= word;
    }
    uint64_t rest = 0; // the last few bytes, at once
    // Up to seven bytes land in a word of zeros, so the unfilled ones cannot set a high bit. Where
    // in the word they land does not matter, as only the top bit of each byte is tested.
    if (i < text.size()) std::memcpy(&rest, text.data() + i, text.size() - i);
    return ((any | rest) & 0x8080808080808080u) == 0;
}

std::string Unquoted(std::string_view value) {
    // The size test keeps a single quote character from serving as both ends. Only one pair is
    // taken off, and only if both ends are the same character.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}
} // namespace

TIniText::TIniText(std::string_view text) {
    // Room for the keys a save adds, so that writing them moves the text once at most.
    Text.reserve(text.size() + 512);
    // The first parse is a splice into an empty text, so the line index is built by the same code
    // that later keeps it up to date.
    Splice(0, 0, text);
}

std::string_view TIniText::BytesOf(const Line& line) const {
    return std::string_view(Text).substr(line.Begin, line.Size);
}

// Names and values lie inside their lines, which lie inside the text: no bounds to check.
std::string_view TIniText::NameOf(const Line& line) const {
    return {Text.data() + line.Begin + line.NameBegin, line.NameEnd - line.NameBegin};
}

std::string_view TIniText::ValueOf(const Line& line) const {
    return {Text.data() + line.Begin + line.ValueBegin, line.ValueEnd - line.ValueBegin};
}

// Positions are counted from the start of the line and Begin is left to the caller, so a line can
// move by a change of Begin alone. In " Level = 3\r\n" the name runs from 1 to 6 and the value
// from 9 to 10, ends excluded.
TIniText::Line TIniText::ParseLine(std::string_view bytes) {
    Line line;
    line.Size = bytes.size();
    line.Ascii = IsAscii(bytes);
    line.Utf8 = line.Ascii || IsUtf8Text(bytes);
    line.HasLineEnd = bytes.ends_with('\n');
    size_t e = line.HasLineEnd ? bytes.size() - 1 : bytes.size();
    size_t b = 0;
    while (b < e && IsBlank(bytes[b])) ++b;
    while (e > b && IsBlank(bytes[e - 1])) --e;
    if (b == e) return line;
    // No file of the game ever held a line of 4 GiB; such a line means nothing.
    if (bytes.size() > UINT32_MAX) {
        line.What = Kind::Other;
        return line;
    }
    const auto b32 = static_cast<uint32_t>(b);
    const std::string_view content = bytes.substr(b, e - b);
    if (content[0] == ';') {
        line.What = Kind::Comment;
        return line;
    }
    if (content[0] == '[') {
        // The last bracket closes the name: "[a]b]" names "a]b", and what follows it is ignored.
        // Without a closing bracket the line is still tried as a key, so "[a=1" has the name "[a".
        const size_t close = content.rfind(']');
        if (close != std::string_view::npos) {
            line.What = Kind::Section;
            line.NameBegin = b32 + 1;
            line.NameEnd = b32 + static_cast<uint32_t>(close);
            return line;
        }
    }
    // The first equals sign divides the line, so "a=b=c" is the name "a" with the value "b=c".
    const size_t eq = content.find('=');
    if (eq == std::string_view::npos) {
        line.What = Kind::Other;
        return line;
    }
    size_t nameEnd = eq;
    while (nameEnd > 0 && IsBlank(content[nameEnd - 1])) --nameEnd;
    size_t valueBegin = eq + 1;
    while (valueBegin < content.size() && IsBlank(content[valueBegin])) ++valueBegin;
    line.What = Kind::Key;
    line.NameBegin = b32;
    line.NameEnd = b32 + static_cast<uint32_t>(nameEnd);
    line.ValueBegin = b32 + static_cast<uint32_t>(valueBegin);
    // For "Key=" begin and end of the value fall together right behind the equals sign, which is
    // where Write then inserts a new value.
    line.ValueEnd = static_cast<uint32_t>(e);
    return line;
}

// Replaces `count` lines from `at` by the lines in `bytes`, keeping text, lines, section list and
// counters in step. `bytes` must not point into Text, because it is parsed after Text has been
// changed. Unless it goes to the end of the text, it has to end with a line feed, or the next line
// would run into it.
void TIniText::Splice(size_t at, size_t count, std::string_view bytes) {
    const bool wasUtf8 = IsUtf8();
    const size_t begin = at < Lines.size() ? Lines[at].Begin : Text.size();
    const size_t end = at + count < Lines.size() ? Lines[at + count].Begin : Text.size();
    for (size_t i = at; i < at + count; ++i) {
        NotUtf8Lines -= Lines[i].Utf8 ? 0 : 1;
        NotAsciiLines -= Lines[i].Ascii ? 0 : 1;
    }
    // A later line at 100, with bytes 20 to 40 replaced by 30 new ones, moves to 100 - 40 + 20 +
    // 30 = 110.
    for (size_t i = at + count; i < Lines.size(); ++i)
        Lines[i].Begin = Lines[i].Begin - end + begin + bytes.size();
    Text.replace(begin, end - begin, bytes);

    // A last piece without a line feed counts as a line too: "a=1\r\nb" adds two.
    size_t added = 0;
    for (size_t pos = 0; pos < bytes.size(); ++added) {
        const size_t lf = bytes.find('\n', pos);
        pos = lf == std::string_view::npos ? bytes.size() : lf + 1;
    }
    // Done before `first` is taken, as a reserve that moves the lines would leave that iterator
    // invalid.
    if (Lines.size() + added - count > Lines.capacity()) Lines.reserve(Lines.size() + added + 16);
    const auto first = Lines.begin() + static_cast<std::ptrdiff_t>(at);
    // Only the difference in number is inserted or erased; the slots kept or added are filled by
    // the parse below.
    if (added > count)
        Lines.insert(first + static_cast<std::ptrdiff_t>(count), added - count, Line{});
    else
        Lines.erase(first + static_cast<std::ptrdiff_t>(added),
                    first + static_cast<std::ptrdiff_t>(count));
    // The section headers: those of the replaced lines go, the later ones move with their
    // lines, and those of the new lines come in their place.
    auto header = std::lower_bound(Sections.begin(), Sections.end(), at);
    const auto replaced = std::lower_bound(header, Sections.end(), at + count);
    for (auto later = replaced; later != Sections.end(); ++later) *later = *later + added - count;
    bool headersChanged = header != replaced;
    // The erase returns the place for the first new header, and each insertion below steps past
    // its own. Sections thus stays in ascending order, which lower_bound and FindSection need.
    header = Sections.erase(header, replaced);

    for (size_t pos = 0, i = at; pos < bytes.size(); ++i) {
        const size_t lf = bytes.find('\n', pos);
        const size_t next = lf == std::string_view::npos ? bytes.size() : lf + 1;
        Lines[i] = ParseLine(bytes.substr(pos, next - pos));
        Lines[i].Begin = begin + pos;
        NotUtf8Lines += Lines[i].Utf8 ? 0 : 1;
        NotAsciiLines += Lines[i].Ascii ? 0 : 1;
        if (Lines[i].What == Kind::Section) {
            header = Sections.insert(header, i) + 1;
            headersChanged = true;
        }
        pos = next;
    }
    // A file that becomes UTF-8, or stops being so, spells names beyond ASCII otherwise.
    if (headersChanged || IsUtf8() != wasUtf8) LastFound.reset();
}

// Parses the whole text afresh and compares the result with what Splice has kept up to date,
// changing nothing.
bool TIniText::Consistent() const {
    size_t i = 0, notUtf8 = 0, notAscii = 0, section = 0;
    for (size_t pos = 0; pos < Text.size(); ++i) {
        const size_t lf = Text.find('\n', pos);
        const size_t next = lf == std::string::npos ? Text.size() : lf + 1;
        Line line = ParseLine(std::string_view(Text).substr(pos, next - pos));
        line.Begin = pos;
        if (i >= Lines.size() || !(Lines[i] == line)) return false;
        notUtf8 += line.Utf8 ? 0 : 1;
        notAscii += line.Ascii ? 0 : 1;
        if (line.What == Kind::Section && (section >= Sections.size() || Sections[section++] != i))
            return false;
        pos = next;
    }
    // The totals catch lines or headers left over behind the end of the text, which the loop never
    // reaches.
    return i == Lines.size() && notUtf8 == NotUtf8Lines && notAscii == NotAsciiLines &&
           section == Sections.size() &&
           (!LastFound || LastFound->Index == FirstSectionNamed(LastFound->Name));
}

std::optional<std::string> TIniText::Spelled(std::string_view bytes) const {
    // In a text that is not UTF-8 as a whole, bytes are taken to be Windows-1252 already; plain
    // ASCII is the same in both.
    if (!IsUtf8() || IsAscii(bytes)) return std::string(bytes);
    return Utf8ToWindows1252(bytes);
}

bool TIniText::SameName(const Line& line, std::string_view wanted) const {
    const std::string_view name = NameOf(line);
    // `wanted` is in Windows-1252, where "ü" is the one byte 0xFC, while a UTF-8 line holds 0xC3
    // 0xBC; such a name is converted before it is compared.
    if (line.Ascii || !IsUtf8() || IsAscii(name)) return IniSameName(name, wanted);
    const auto spelled = Utf8ToWindows1252(name);
    return spelled && IniSameName(*spelled, wanted);
}

size_t TIniText::FirstSectionNamed(std::string_view section) const {
    for (size_t s = 0; s < Sections.size(); ++s)
        if (SameName(Lines[Sections[s]], section)) return s;
    // The result is an index into Sections, not a line number, and its size stands for "none".
    return Sections.size();
}

std::optional<TIniText::SectionRange> TIniText::FindSection(std::string_view section) const {
    // A section that was not found is remembered as well. The index stays valid while lines are
    // added or removed, since it counts headers; Splice drops it when the headers change.
    if (!LastFound || LastFound->Name != section)
        LastFound = Lookup{std::string(section), FirstSectionNamed(section)};
    const size_t s = LastFound->Index;
    if (s == Sections.size()) return std::nullopt;
    // The section ends at the next header of whatever name, so a later section of the same name is
    // not searched.
    return SectionRange{Sections[s], Sections[s] + 1,
                        s + 1 < Sections.size() ? Sections[s + 1] : Lines.size()};
}

std::optional<size_t> TIniText::FindKey(const SectionRange& range, std::string_view key) const {
    // A name spelled in its own bytes has the length of the key it names, and most do not.
    const bool bytesAreLetters = !IsUtf8();
    for (size_t i = range.First; i < range.Last; ++i) {
        const Line& line = Lines[i];
        if (line.What != Kind::Key) continue;
        if ((bytesAreLetters || line.Ascii) && line.NameEnd - line.NameBegin != key.size())
            continue;
        if (SameName(line, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> TIniText::Read(std::string_view section, std::string_view key) const {
    const auto range = FindSection(section);
    if (!range) return std::nullopt;
    const auto at = FindKey(*range, key);
    if (!at) return std::nullopt;
    // A value without a Windows-1252 spelling reads as if the key were missing. The quotes come
    // off last, so blanks inside them survive the trimming.
    const auto value = Spelled(ValueOf(Lines[*at]));
    if (!value) return std::nullopt;
    return Unquoted(*value);
}

void TIniText::Write(std::string_view section, std::string_view key, std::string_view value) {
    const auto newLine = [&] {
        std::string line;
        line.reserve(key.size() + value.size() + 3);
        return line.append(key).append("=").append(value).append("\r\n");
    };
    const auto range = FindSection(section);
    if (!range) {
        const std::string header = "[" + std::string(section) + "]\r\n";
        if (Lines.empty()) return Splice(0, 0, header + newLine());
        const Line& last = Lines.back();
        const std::string_view lastBytes = BytesOf(last);
        // The unfinished last line is replaced by itself with a line end, or the new header would
        // be glued to it. It is copied into a string of its own, as Splice requires.
        if (!last.HasLineEnd)
            return Splice(Lines.size() - 1, 1,
                          std::string(lastBytes) + "\r\n\r\n" + header + newLine());
        // An empty line is put before the new section unless the text already ends in one.
        const bool blankLineAtEnd = Lines.size() >= 2 && (lastBytes == "\n" || lastBytes == "\r\n");
        return Splice(Lines.size(), 0, (blankLineAtEnd ? "" : "\r\n") + header + newLine());
    }
    if (const auto at = FindKey(*range, key)) {
        const Line& line = Lines[*at];
        // A UTF-8 name gets its Windows-1252 spelling; SameName found it spellable.
        const std::string_view name = NameOf(line);
        const std::optional<std::string> respelled =
            IsUtf8() && !IsAscii(name) ? Spelled(name) : std::nullopt;
        const auto old = Spelled(ValueOf(line));
        const bool sameValue = old && Unquoted(*old) == value;
        // An equal value leaves the line byte for byte as it is, including quotes around it.
        if (sameValue && !respelled) return;
        std::string bytes(BytesOf(line));
        // The value is replaced before the name because it stands behind it; a name that changes
        // its length first would make the value's positions wrong.
        if (!sameValue) bytes.replace(line.ValueBegin, line.ValueEnd - line.ValueBegin, value);
        if (respelled) bytes.replace(line.NameBegin, line.NameEnd - line.NameBegin, *respelled);
        return Splice(*at, 1, bytes);
    }
    // A new key goes behind the last line of the section that is not blank, so empty lines before
    // the next header stay there. In a section without such lines it follows the header.
    size_t after = range->Header;
    for (size_t i = range->First; i < range->Last; ++i)
        if (Lines[i].What != Kind::Blank) after = i;
    const Line& last = Lines[after];
    if (last.HasLineEnd) return Splice(after + 1, 0, newLine());
    // Only the last line of the text can lack a line end, so nothing follows the line replaced
    // here.
    Splice(after, 1, std::string(BytesOf(last)) + "\r\n" + newLine());
}

bool IniSameName(std::string_view a, std::string_view b) {
    // Windows-1252 has one byte for each letter in either case, so names of different length
    // cannot match.
    if (a.size() != b.size()) return false;
    if (a == b) return true; // the common case, without a test per letter
    // Every name of every lookup is compared letter by letter: the capitals come from a table.
    const std::array<unsigned char, 256>& UpperCase = Windows1252Capitals();
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperCase[static_cast<unsigned char>(a[i])] !=
            UpperCase[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

std::optional<std::string> IniReadString(std::string_view text, std::string_view section,
                                         std::string_view key) {
    // Parses the whole text for a single key; to read several, one TIniText kept by the caller
    // saves the repeated parsing.
    return TIniText(text).Read(section, key);
}

std::string IniWriteString(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value) {
    TIniText ini(text);
    ini.Write(section, key, value);
    return std::move(ini).Bytes();
}
