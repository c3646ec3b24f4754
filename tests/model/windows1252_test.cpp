// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a UTF-8 text from a Windows-1252 one, and spelling one in the other.
#include "model/Windows1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Text without any high byte reads the same in both encodings, so the empty and the ASCII row
// expect false. The refused forms include C0 AF, which would decode to the plain slash 2F, ED A0
// 80, which would be the surrogate D800, and F4 90 80 80, which would be 110000, one past the
// highest character.
TEST(Windows1252, TextIsUtf8OnlyWhenEveryHighByteIsPartOfAWellFormedSequence) {
    const struct {
        const char* Name;
        std::string Text;
        bool Utf8;
    } rows[] = {
        {"empty", "", false},
        {"plain ASCII", "[S]\r\nA=1\r\n", false},
        {"two-byte o umlaut", "H\xC3\xB6he", true},
        {"three-byte euro sign", "\xE2\x82\xAC", true},
        {"four-byte character", "\xF0\x9F\x98\x80", true},
        {"highest character", "\xF4\x8F\xBF\xBF", true},
        {"Windows-1252 o umlaut", "H\xF6he", false},
        {"one stray byte beside UTF-8", "\xC3\xB6 \xF6", false},
        {"lone continuation byte", "\xB6", false},
        {"cut short at the end", "A\xC3", false},
        {"cut short by a line end", "\xE2\x82\n", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(IsUtf8Text(row.Text), row.Utf8);
    }
}

TEST(Windows1252, EveryByteSurvivesTheWayThroughUtf8) {
    std::string all;
    // The text is built byte by byte and so includes the zero byte, at which a string literal
    // passed as a C string would end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
    // Bytes from 0x80 to 0x9F do not keep their number as a character: 0x80 becomes U+20AC, 0x8A
    // U+0160 and 0x9F U+0178.
    EXPECT_EQ(Windows1252ToUtf8("H\xF6he \x80\x8A\x9F"),
              "H\xC3\xB6he \xE2\x82\xAC\xC5\xA0\xC5\xB8");
}

// Without a matching byte the whole conversion yields no text rather than a substitute. Byte 0x80
// is the euro sign, so character U+0080 has no spelling, whereas 0x81 is undefined in Windows-1252
// and stands for U+0081, which keeps the round trip above complete.
TEST(Windows1252, Utf8WithoutAWindows1252SpellingHasNone) {
    EXPECT_EQ(Utf8ToWindows1252("\xC5\x82"), std::nullopt); // l with stroke
    EXPECT_EQ(Utf8ToWindows1252("\xC2\x80"), std::nullopt); // a control character 0x80 is not
    EXPECT_EQ(Utf8ToWindows1252("\xF6"), std::nullopt);     // no UTF-8 at all
    EXPECT_EQ(Utf8ToWindows1252("\xC2\x81"), "\x81");
}

// Names in the settings file are compared by these capitals: a Windows-1252 small letter has its
// capital wherever Windows-1252 holds one, in the block of 0x80..0x9F too.
TEST(Windows1252, CapitalOfEachByteIsItsLettersCapitalWhereWindows1252HasIt) {
    // Most accented small letters lie 0x20 above their capital, as 0xF6 and 0xD6 do. The other
    // rows are where that step fails: 0xF7 would turn into the multiplication sign, 0xFF has its
    // capital at 0x9F, and the capitals of 0xB5 and 0x83 are not in Windows-1252, so these bytes
    // stay.
    const struct {
        const char* Name;
        unsigned char Byte, Capital;
    } rows[] = {
        {"ASCII a", 'a', 'A'},           {"ASCII z", 'z', 'Z'},
        {"capital stays", 'Q', 'Q'},     {"digit", '7', '7'},
        {"a grave", 0xE0, 0xC0},         {"o umlaut", 0xF6, 0xD6},
        {"thorn", 0xFE, 0xDE},           {"division sign", 0xF7, 0xF7},
        {"y diaeresis", 0xFF, 0x9F},     {"s caron", 0x9A, 0x8A},
        {"oe ligature", 0x9C, 0x8C},     {"z caron", 0x9E, 0x8E},
        {"sharp s", 0xDF, 0xDF},         {"micro sign", 0xB5, 0xB5},
        {"f with hook", 0x83, 0x83},     {"undefined 0x81", 0x81, 0x81},
        {"capital S caron", 0x8A, 0x8A},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Windows1252Capitals()[row.Byte], row.Capital);
    }
}

// File names are compared by these: ASCII and the Latin-1 letters in UTF-8, byte for byte.
TEST(Windows1252, Latin1CapitalsOfAUtf8NameLeaveEveryOtherByte) {
    // A Latin-1 letter changes only in its second byte, and only after the lead byte C3: C3 B6
    // becomes C3 96. C5 A1 therefore stays, and the name keeps its length in bytes.
    const struct {
        const char* Name;
        std::string Text, Capitals;
    } rows[] = {
        {"ASCII", "highscor.dat", "HIGHSCOR.DAT"},
        {"a grave to thorn", "\xC3\xA0\xC3\xBE", "\xC3\x80\xC3\x9E"},
        {"o umlaut", "h\xC3\xB6he", "H\xC3\x96HE"},
        {"division sign stays", "\xC3\xB7", "\xC3\xB7"},
        {"y diaeresis stays (its capital is no Latin-1 letter)", "\xC3\xBF", "\xC3\xBF"},
        {"sharp s stays", "\xC3\x9F", "\xC3\x9F"},
        {"beyond Latin-1 stays", "\xC5\xA1", "\xC5\xA1"},
        {"Windows-1252 bytes stay", "\xF6", "\xF6"},
        {"a letter after a lone lead byte stays", "\xC3z", "\xC3z"},
        {"lead byte at the end", "a\xC3", "A\xC3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Latin1CapitalsOfUtf8(row.Text), row.Capitals);
    }
}

// Anything but exactly one character gives no value, and so do malformed forms such as C1 81, an
// overlong spelling of the letter A (0x41).
TEST(Windows1252, ASingleCharacterIsOneWellFormedCharacterAndBackAgain) {
    const struct {
        const char* Name;
        std::string Text;
        std::optional<char32_t> Character;
    } rows[] = {
        {"ASCII", "a", U'a'},
        {"two bytes", "\xC3\xBC", U'\u00FC'},
        {"three bytes", "\xE2\x82\xAC", U'\u20AC'},
        {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600'},
        {"empty", "", std::nullopt},
        {"two characters", "ab", std::nullopt},
        {"cut short", "\xC3", std::nullopt},
        {"overlong", "\xC1\x81", std::nullopt},
        {"surrogate", "\xED\xA0\x80", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(SingleCharacter(row.Text), row.Character);
        // The way back is tried only where a character was expected, since an empty optional must
        // not be dereferenced.
        if (row.Character) {
            EXPECT_EQ(Utf8Of(*row.Character), row.Text);
        }
    }
}
