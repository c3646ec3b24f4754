#include "storage/IniFile.h"

#include "storage/Windows1252.h"

#include <algorithm>
#include <iterator>

namespace {
// Blanks as the profile functions trim them; 0x1A is the DOS end-of-file mark.
bool IsBlank(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == 0x1A;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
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

std::string Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}
} // namespace

std::string_view TIniText::Line::Name() const {
    return std::string_view(Bytes).substr(NameBegin, NameEnd - NameBegin);
}

std::string_view TIniText::Line::Value() const {
    return std::string_view(Bytes).substr(ValueBegin, ValueEnd - ValueBegin);
}

TIniText::TIniText(std::string_view text) {
    Splice(0, 0, text);
}

TIniText::Line TIniText::ParseLine(std::string_view bytes) {
    Line line;
    line.Bytes = bytes;
    line.Ascii = IsAscii(bytes);
    line.Utf8 = line.Ascii || IsUtf8Text(bytes);
    line.HasLineEnd = bytes.ends_with('\n');
    size_t e = line.HasLineEnd ? bytes.size() - 1 : bytes.size();
    size_t b = 0;
    while (b < e && IsBlank(bytes[b])) ++b;
    while (e > b && IsBlank(bytes[e - 1])) --e;
    if (b == e) return line;
    const std::string_view content = bytes.substr(b, e - b);
    if (content[0] == ';') {
        line.What = Kind::Comment;
        return line;
    }
    if (content[0] == '[') {
        const size_t close = content.rfind(']');
        if (close != std::string_view::npos) {
            line.What = Kind::Section;
            line.NameBegin = b + 1;
            line.NameEnd = b + close;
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
    line.NameBegin = b;
    line.NameEnd = b + nameEnd;
    line.ValueBegin = b + valueBegin;
    line.ValueEnd = e;
    return line;
}

void TIniText::Splice(size_t at, size_t count, std::string_view bytes) {
    const auto first = Lines.begin() + static_cast<std::ptrdiff_t>(at);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    for (auto line = first; line != last; ++line) {
        NotUtf8Lines -= line->Utf8 ? 0 : 1;
        NotAsciiLines -= line->Ascii ? 0 : 1;
    }
    std::vector<Line> added;
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t lf = bytes.find('\n', pos);
        const size_t next = lf == std::string_view::npos ? bytes.size() : lf + 1;
        added.push_back(ParseLine(bytes.substr(pos, next - pos)));
        NotUtf8Lines += added.back().Utf8 ? 0 : 1;
        NotAsciiLines += added.back().Ascii ? 0 : 1;
        pos = next;
    }
    const auto gap = Lines.erase(first, last);
    Lines.insert(gap, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

std::optional<std::string> TIniText::Text(std::string_view bytes) const {
    if (!IsUtf8() || IsAscii(bytes)) return std::string(bytes);
    return Utf8ToWindows1252(bytes);
}

bool TIniText::SameName(std::string_view name, std::string_view wanted) const {
    if (!IsUtf8() || IsAscii(name)) return IniSameName(name, wanted);
    const auto spelled = Utf8ToWindows1252(name);
    return spelled && IniSameName(*spelled, wanted);
}

std::optional<TIniText::SectionRange> TIniText::FindSection(std::string_view section) const {
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (Lines[i].What != Kind::Section || !SameName(Lines[i].Name(), section)) continue;
        SectionRange range{i, i + 1, i + 1};
        while (range.Last < Lines.size() && Lines[range.Last].What != Kind::Section) ++range.Last;
        return range;
    }
    return std::nullopt;
}

std::optional<size_t> TIniText::FindKey(const SectionRange& range, std::string_view key) const {
    for (size_t i = range.First; i < range.Last; ++i)
        if (Lines[i].What == Kind::Key && SameName(Lines[i].Name(), key)) return i;
    return std::nullopt;
}

std::optional<std::string> TIniText::Read(std::string_view section, std::string_view key) const {
    const auto range = FindSection(section);
    if (!range) return std::nullopt;
    const auto at = FindKey(*range, key);
    if (!at) return std::nullopt;
    const auto value = Text(Lines[*at].Value());
    if (!value) return std::nullopt;
    return Unquoted(*value);
}

void TIniText::Write(std::string_view section, std::string_view key, std::string_view value) {
    const std::string newLine = std::string(key) + "=" + std::string(value) + "\r\n";
    const auto range = FindSection(section);
    if (!range) {
        const std::string header = "[" + std::string(section) + "]\r\n";
        if (Lines.empty()) return Splice(0, 0, header + newLine);
        const Line& last = Lines.back();
        if (!last.HasLineEnd)
            return Splice(Lines.size() - 1, 1, last.Bytes + "\r\n\r\n" + header + newLine);
        const bool blankLineAtEnd =
            Lines.size() >= 2 && (last.Bytes == "\n" || last.Bytes == "\r\n");
        return Splice(Lines.size(), 0, (blankLineAtEnd ? "" : "\r\n") + header + newLine);
    }
    if (const auto at = FindKey(*range, key)) {
        const Line& line = Lines[*at];
        // A UTF-8 name gets its Windows-1252 spelling; Text() found it spellable.
        const std::string_view name = line.Name();
        const std::optional<std::string> respelled =
            IsUtf8() && !IsAscii(name) ? Text(name) : std::nullopt;
        const auto old = Text(line.Value());
        const bool sameValue = old && Unquoted(*old) == value;
        if (sameValue && !respelled) return;
        std::string bytes = line.Bytes;
        if (!sameValue) bytes.replace(line.ValueBegin, line.ValueEnd - line.ValueBegin, value);
        if (respelled) bytes.replace(line.NameBegin, line.NameEnd - line.NameBegin, *respelled);
        return Splice(*at, 1, bytes);
    }
    size_t after = range->Header;
    for (size_t i = range->First; i < range->Last; ++i)
        if (Lines[i].What != Kind::Blank) after = i;
    const Line& last = Lines[after];
    if (last.HasLineEnd) return Splice(after + 1, 0, newLine);
    Splice(after, 1, last.Bytes + "\r\n" + newLine);
}

std::string TIniText::Bytes() const {
    size_t size = 0;
    for (const Line& line : Lines) size += line.Bytes.size();
    std::string bytes;
    bytes.reserve(size);
    for (const Line& line : Lines) bytes += line.Bytes;
    return bytes;
}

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
    return TIniText(text).Read(section, key);
}

std::string IniWriteString(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value) {
    TIniText ini(text);
    ini.Write(section, key, value);
    return ini.Bytes();
}
