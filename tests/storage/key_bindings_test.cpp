// SPDX-License-Identifier: GPL-3.0-or-later
// The player's keys in the settings file's section "Tasten", by their bytes.
#include "storage/ConfigFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ends with one line end and no blank line, which is why the expected texts add "\r\n" before the
// section of the keys. The byte F6 makes this text Windows-1252 and not UTF-8.
const std::string Einstellungen = "[Einstellungen]\r\nBreite=7\r\nH\xF6he=4\r\n";

// The section as WriteKeys gives it for the built-in keys, 13 lines in a fixed order. The tests
// compare bytes, so a command added or moved has to be added or moved here too.
const std::string BuiltinTasten = "[Tasten]\r\n"
                                  "Links=Left\r\nRechts=Right\r\nHoch=Up\r\nRunter=Down\r\n"
                                  "Tiefer=Return\r\nFallen=Space\r\n"
                                  "DrehenXVor=a\r\nDrehenXZurueck=q\r\n"
                                  "DrehenYVor=s\r\nDrehenYZurueck=w\r\n"
                                  "DrehenZVor=e\r\nDrehenZZurueck=d\r\nPause=p\r\n";

TEST(KeyBindingsFile, AreWrittenInASectionOfTheirOwnAfterTheSettingsLeftAsTheyWere) {
    TKeyMap keys = TKeyMap::Builtin();
    // One key that differs from the built-in ones is enough to bring in the whole section, with
    // the twelve unchanged keys written out as well.
    keys.SetKey(TGameCommand::Runter, VK::Numpad0 + 2);
    std::string expected = Einstellungen + "\r\n" + BuiltinTasten;
    // 11 is the length of "Runter=Down". If that line were ever missing, find would give npos and
    // replace would throw, so the test cannot pass on a text that was never changed.
    expected.replace(expected.find("Runter=Down"), 11, "Runter=Num2");
    EXPECT_EQ(WriteKeys(Einstellungen, keys), expected);
    // Back to the built-in keys: the section stays and says so.
    EXPECT_EQ(WriteKeys(expected, TKeyMap::Builtin()), Einstellungen + "\r\n" + BuiltinTasten);
}

// The other half of the rule above: the section is added when a key differs, and without one the
// text comes back byte for byte, even an empty one.
TEST(KeyBindingsFile, BuiltInKeysAddNoSectionToAFileWithoutOne) {
    EXPECT_EQ(WriteKeys(Einstellungen, TKeyMap::Builtin()), Einstellungen);
    EXPECT_EQ(WriteKeys("", TKeyMap::Builtin()), "");
}

TEST(KeyBindingsFile, ChosenKeysAreWrittenInTheirLinesAndReadBack) {
    TKeyMap keys = TKeyMap::Builtin();
    keys.SetKey(TGameCommand::Links, VK::Numpad0 + 4);
    // The key is held by its capital letter, DC for "Ü", but written by the small one, the
    // Windows-1252 byte FC.
    keys.SetKey(TGameCommand::DrehenXVor, VK::SymbolKey + 0xDC); // the key "ü"
    // U+0424 has no byte in Windows-1252, so the line gets the code in ASCII with four hex digits.
    keys.SetKey(TGameCommand::Pause, VK::SymbolKey + 0x424);     // a Cyrillic key
    const std::string written = WriteKeys(Einstellungen + "\r\n" + BuiltinTasten, keys);
    std::string expected = Einstellungen + "\r\n" + BuiltinTasten;
    expected.replace(expected.find("Links=Left"), 10, "Links=Num4");
    expected.replace(expected.find("DrehenXVor=a"), 12, "DrehenXVor=\xFC");
    expected.replace(expected.find("Pause=p"), 7, "Pause=U+0424");
    EXPECT_EQ(written, expected);
    // The round trip has to give back each of the three forms: a named key, a single byte and a
    // code.
    EXPECT_EQ(ReadKeys(written), keys);
    EXPECT_EQ(WriteKeys(written, keys), written) << "saving twice changes nothing";
}

TEST(KeyBindingsFile, AFileWithoutTheSectionGivesTheBuiltInKeys) {
    EXPECT_EQ(ReadKeys(""), TKeyMap::Builtin());
    EXPECT_EQ(ReadKeys(Einstellungen), TKeyMap::Builtin());
}

// A line that cannot be used costs just its own command the chosen key. Each row puts one line in
// front of a good one, so a reader that gave up on the whole section would fail on Hoch.
TEST(KeyBindingsFile, BadLinesFallBackToTheirBuiltInKeysAndTheGoodOnesStay) {
    struct Row {
        const char* name;
        std::string line;
        TGameCommand command;
        uint16_t expected;
    };
    // Letters come back as capitals, so "j" is 'J'. Escape and F5 are readable names but refused
    // for a command. "Links=a" is refused because DrehenXVor has no line here and so still holds
    // its built-in "a". In the last row the F6 of Einstellungen keeps the text from being UTF-8,
    // yet the two bytes C3 BC still have to be taken as "ü".
    const Row rows[] = {
        {"Chosen", "Links=Num4", TGameCommand::Links, VK::Numpad0 + 4},
        {"AnyCase", "lINKS=nUM4", TGameCommand::Links, VK::Numpad0 + 4},
        {"Blanks", "Links =  j ", TGameCommand::Links, 'J'},
        {"Unreadable", "Links=Linkspfeil", TGameCommand::Links, VK::Left},
        {"Empty", "Links=", TGameCommand::Links, VK::Left},
        {"Escape", "Pause=Esc", TGameCommand::Pause, 'P'},
        {"MenuKey", "Pause=F5", TGameCommand::Pause, 'P'},
        {"TakenByABuiltInKey", "Links=a", TGameCommand::Links, VK::Left},
        {"Latin1Byte", "DrehenXVor=\xFC", TGameCommand::DrehenXVor, VK::SymbolKey + 0xDC},
        {"Utf8", "DrehenXVor=\xC3\xBC", TGameCommand::DrehenXVor, VK::SymbolKey + 0xDC},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TKeyMap keys = ReadKeys(Einstellungen + "[Tasten]\r\n" + row.line + "\r\nHoch=8\r\n");
        EXPECT_EQ(keys.Key(row.command), row.expected);
        EXPECT_EQ(keys.Key(TGameCommand::Hoch), '8') << "the good line beside it";
    }
}

// The order of the lines gives no right to the key: neither the first nor the last "j" wins.
// Pause, which shares its key with nobody, keeps the chosen one.
TEST(KeyBindingsFile, TwoCommandsOnOneKeyBothKeepTheirBuiltInKeys) {
    const TKeyMap keys = ReadKeys("[Tasten]\nLinks=j\nRechts=j\nPause=k\n");
    EXPECT_EQ(keys.Key(TGameCommand::Links), VK::Left);
    EXPECT_EQ(keys.Key(TGameCommand::Rechts), VK::Right);
    EXPECT_EQ(keys.Key(TGameCommand::Pause), 'K');
}

} // namespace
