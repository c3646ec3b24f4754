// Telling a UTF-8 text from a Windows-1252 one, and spelling one in the other.
#include "model/Windows1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
    EXPECT_EQ(Windows1252ToUtf8("H\xF6he \x80\x8A\x9F"),
              "H\xC3\xB6he \xE2\x82\xAC\xC5\xA0\xC5\xB8");
}

TEST(Windows1252, Utf8WithoutAWindows1252SpellingHasNone) {
    EXPECT_EQ(Utf8ToWindows1252("\xC5\x82"), std::nullopt); // l with stroke
    EXPECT_EQ(Utf8ToWindows1252("\xC2\x80"), std::nullopt); // a control character 0x80 is not
    EXPECT_EQ(Utf8ToWindows1252("\xF6"), std::nullopt);     // no UTF-8 at all
    EXPECT_EQ(Utf8ToWindows1252("\xC2\x81"), "\x81");
}
