#include "storage/KeyBindings.h"

#include "storage/IniFile.h"

namespace {
constexpr std::string_view Section = "Tasten";

// A value's bytes as UTF-8: a file saved by a UTF-8 editor gives them as they are, a file in
// Windows-1252 one byte a character. Key names hold no character of 0x80 to 0x9F.
std::string AsUtf8(std::string_view bytes) {
    std::string out;
    bool utf8 = true;
    for (size_t i = 0; i < bytes.size() && utf8;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 0;
        if (length == 0 || i + length > bytes.size()) utf8 = false;
        for (size_t k = 1; utf8 && k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2) utf8 = false;
        i += length;
    }
    if (utf8) return std::string(bytes);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// A key name in Windows-1252: the names hold ASCII and Latin-1 letters only, which have the
// same numbers there.
std::string AsWindows1252(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b >= 0xC2 && b <= 0xC3 && i + 1 < utf8.size()) {
            out += static_cast<char>(((b & 0x1F) << 6) |
                                     (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            out += utf8[i];
        }
    }
    return out;
}
} // namespace

TKeyMap ReadKeys(std::string_view ini) {
    TKeyMap keys = TKeyMap::Builtin();
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const auto command = static_cast<TGameCommand>(i);
        const auto text = IniReadString(ini, Section, CommandName(command));
        if (!text) continue;
        const auto code = KeyFromName(AsUtf8(*text));
        // Only the window's keys are refused here; keys taken twice are mended below.
        if (code && !RefusalOf(*code, command, TKeyMap{})) keys.SetKey(command, *code);
    }
    keys.ResolveDuplicates();
    return keys;
}

std::string WriteKeys(std::string_view ini, const TKeyMap& keys) {
    // A player who never chose a key of their own gets no section for it: the file stays the
    // one the Windows edition would write.
    bool listed = false;
    for (size_t i = 0; i < GameCommandCount && !listed; ++i)
        listed = IniReadString(ini, Section, CommandName(static_cast<TGameCommand>(i))).has_value();
    if (!listed && keys == TKeyMap::Builtin()) return std::string(ini);
    std::string text(ini);
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const auto command = static_cast<TGameCommand>(i);
        text = IniWriteString(text, Section, CommandName(command),
                              AsWindows1252(KeyName(keys.Key(command))));
    }
    return text;
}
