#include "storage/IniFile.h"

#include <algorithm>
#include <vector>

namespace {
// Blanks as the profile functions trim them; 0x1A is the DOS end-of-file mark.
bool IsBlank(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == 0x1A;
}

unsigned char UpperCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    case 0xFF: return 0x9F; // ÿ
    default: return c;
    }
}

enum class Kind { Blank, Comment, Section, Key, Other };

// One line of the file, with what it means. Offsets index the whole text.
struct Line {
    size_t Begin = 0;
    size_t Next = 0;         // where the next line starts
    bool HasLineEnd = false; // the line ends in LF (the last line of a file may not)
    Kind What = Kind::Blank;
    std::string_view Name; // the section's or the key's name
    size_t ValueBegin = 0; // the key's value, blanks trimmed
    size_t ValueEnd = 0;
};

Line ParseLine(std::string_view text, size_t begin) {
    Line line;
    line.Begin = begin;
    const size_t lf = text.find('\n', begin);
    line.HasLineEnd = lf != std::string_view::npos;
    size_t e = line.HasLineEnd ? lf : text.size();
    line.Next = line.HasLineEnd ? lf + 1 : text.size();
    size_t b = begin;
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    if (b == e) return line;
    const std::string_view content = text.substr(b, e - b);
    if (content[0] == ';') {
        line.What = Kind::Comment;
        return line;
    }
    if (content[0] == '[') {
        const size_t close = content.rfind(']');
        if (close != std::string_view::npos) {
            line.What = Kind::Section;
            line.Name = content.substr(1, close - 1);
            return line;
        }
    }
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
    line.Name = content.substr(0, nameEnd);
    line.ValueBegin = b + valueBegin;
    line.ValueEnd = e;
    return line;
}

std::vector<Line> ParseLines(std::string_view text) {
    std::vector<Line> lines;
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    for (size_t pos = 0; pos < text.size();) {
        lines.push_back(ParseLine(text, pos));
        pos = lines.back().Next;
    }
    return lines;
}

// The first section of a name: its header line and the lines [First, Last) that belong to it.
struct SectionRange {
    size_t Header = 0;
    size_t First = 0;
    size_t Last = 0;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].What != Kind::Section || !IniSameName(lines[i].Name, section)) continue;
        SectionRange range{i, i + 1, i + 1};
        while (range.Last < lines.size() && lines[range.Last].What != Kind::Section) ++range.Last;
        return range;
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<Line>& lines, const SectionRange& range,
                              std::string_view key) {
    for (size_t i = range.First; i < range.Last; ++i)
        if (lines[i].What == Kind::Key && IniSameName(lines[i].Name, key)) return i;
    return std::nullopt;
}

std::string Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

bool EndsWithBlankLine(std::string_view text) {
    return text.ends_with("\n\n") || text.ends_with("\n\r\n");
}
} // namespace

bool IniSameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperCase(static_cast<unsigned char>(a[i])) !=
            UpperCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<std::string> IniReadString(std::string_view text, std::string_view section,
                                         std::string_view key) {
    const std::vector<Line> lines = ParseLines(text);
    const auto range = FindSection(lines, section);
    if (!range) return std::nullopt;
    const auto at = FindKey(lines, *range, key);
    if (!at) return std::nullopt;
    const Line& line = lines[*at];
    return Unquoted(text.substr(line.ValueBegin, line.ValueEnd - line.ValueBegin));
}

std::string IniWriteString(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value) {
    const std::string newLine = std::string(key) + "=" + std::string(value) + "\r\n";
    const std::vector<Line> lines = ParseLines(text);
    const auto range = FindSection(lines, section);
    std::string out(text);
    if (!range) {
        if (!out.empty() && out.back() != '\n') out += "\r\n";
        if (!out.empty() && !EndsWithBlankLine(out)) out += "\r\n";
        out += "[" + std::string(section) + "]\r\n" + newLine;
        return out;
    }
    if (const auto at = FindKey(lines, *range, key)) {
        const Line& line = lines[*at];
        const std::string_view old = text.substr(line.ValueBegin, line.ValueEnd - line.ValueBegin);
        if (Unquoted(old) == value) return out;
        out.replace(line.ValueBegin, line.ValueEnd - line.ValueBegin, value);
        return out;
    }
    size_t after = range->Header;
    for (size_t i = range->First; i < range->Last; ++i)
        if (lines[i].What != Kind::Blank) after = i;
    const Line& last = lines[after];
    if (last.HasLineEnd) {
        out.insert(last.Next, newLine);
    } else {
        out.insert(last.Next, "\r\n" + newLine);
    }
    return out;
}
