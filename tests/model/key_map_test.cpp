// SPDX-License-Identifier: GPL-3.0-or-later
// The player's keys: the names of keys in the settings file, which keys can be chosen, how a
// map with two commands on one key is mended, and a game played on other keys.
#include "CycleFixture.h"
#include "support/RowName.h"

#include "model/KeyCommands.h"

#include <string>

namespace {

struct NameCase {
    const char* name;
    // Letters are stored by their capital, so 'A' goes with the name "a". Other characters have
    // their capital's number added to VK::SymbolKey, which keeps them apart from the virtual-key
    // codes.
    uint16_t code;
    const char* keyName; // as written into the settings file
    const char* caption; // as the player reads it

    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class KeyNames : public ::testing::TestWithParam<NameCase> {};

// The name has to lead back to the same code, or a saved key would change when the settings are
// loaded. The caption is for display alone and is not read back, so it may be worded freely.
TEST_P(KeyNames, AreWrittenReadableAndReadBackToTheSameKey) {
    const NameCase& c = GetParam();
    EXPECT_EQ(KeyName(c.code), c.keyName);
    EXPECT_EQ(KeyCaption(c.code), c.caption);
    EXPECT_EQ(KeyFromName(c.keyName), c.code);
}

// The form of the name depends on the capital's number, not on the small letter: YDiaeresis is
// written as U+0178 because its capital lies beyond Latin-1, although the small letter itself is
// within it. Umlaut, with its capital at 0xDC, is written as the letter.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyNames,
    ::testing::Values(NameCase{"Letter", 'A', "a", "a"}, NameCase{"Digit", '7', "7", "7"},
                      NameCase{"Left", VK::Left, "Left", "Pfeil links"},
                      NameCase{"Space", VK::Space, "Space", "Leertaste"},
                      NameCase{"Enter", VK::Return, "Return", "Enter"},
                      NameCase{"PadDigit", VK::Numpad0 + 8, "Num8", "Num 8"},
                      NameCase{"PadPlus", VK::Add, "Num+", "Num +"},
                      NameCase{"PadFiveWithoutNumLock", VK::Clear, "Clear",
                               "Num 5 (ohne Num-Lock)"},
                      NameCase{"F13", VK::F1 + 12, "F13", "F13"},
                      NameCase{"Comma", VK::SymbolKey + ',', ",", ","},
                      NameCase{"EqualsSign", VK::SymbolKey + '=', "=", "="},
                      NameCase{"Umlaut", VK::SymbolKey + 0xDC, "ü", "ü"},
                      NameCase{"SharpS", VK::SymbolKey + 0xDF, "ß", "ß"},
                      // Letters beyond Latin-1 are written by the number of the key's
                      // capital, as the toolkit reports it, and shown as typed without Shift.
                      NameCase{"Cyrillic", VK::SymbolKey + 0x424, "U+0424", "ф"},
                      NameCase{"AcuteE", VK::SymbolKey + 0xC9, "é", "é"},
                      NameCase{"CaronE", VK::SymbolKey + 0x11A, "U+011A", "ě"},
                      NameCase{"CaronS", VK::SymbolKey + 0x160, "U+0160", "š"},
                      NameCase{"CaronZOddCapital", VK::SymbolKey + 0x17D, "U+017D", "ž"},
                      NameCase{"PolishL", VK::SymbolKey + 0x141, "U+0141", "ł"},
                      NameCase{"RomanianSComma", VK::SymbolKey + 0x218, "U+0218", "ș"},
                      NameCase{"GreekOmega", VK::SymbolKey + 0x3A9, "U+03A9", "ω"},
                      NameCase{"GreekTonos", VK::SymbolKey + 0x38F, "U+038F", "ώ"},
                      NameCase{"CyrillicIo", VK::SymbolKey + 0x401, "U+0401", "ё"},
                      NameCase{"UkrainianGhe", VK::SymbolKey + 0x490, "U+0490", "ґ"},
                      NameCase{"Armenian", VK::SymbolKey + 0x531, "U+0531", "ա"},
                      NameCase{"Vietnamese", VK::SymbolKey + 0x1EA0, "U+1EA0", "ạ"},
                      NameCase{"YDiaeresis", VK::SymbolKey + 0x178, "U+0178", "ÿ"},
                      NameCase{"Euro", VK::SymbolKey + 0x20AC, "U+20AC", "€"}),
    RowName);

TEST(KeyNames, AreReadInAnyCaseAndUnknownNamesGiveNoKey) {
    EXPECT_EQ(KeyFromName("LEFT"), VK::Left);
    EXPECT_EQ(KeyFromName("A"), 'A');
    EXPECT_EQ(KeyFromName("num3"), VK::Numpad0 + 3);
    EXPECT_EQ(KeyFromName("f1"), VK::F1);
    EXPECT_EQ(KeyFromName("Ü"), VK::SymbolKey + 0xDC);
    EXPECT_EQ(KeyFromName("Ф"), VK::SymbolKey + 0x424); // as a character, too
    EXPECT_EQ(KeyFromName("u+20ac"), VK::SymbolKey + 0x20AC);
    // U+00FC is the small letter, yet the result is the code of its capital, 0xDC. Both spellings
    // have to end at one code, or the same key could be given to two commands unnoticed.
    EXPECT_EQ(KeyFromName("U+00FC"), VK::SymbolKey + 0xDC);
    // Names that look nearly right must give no key instead of the nearest one: numbers just
    // outside a range such as F0, F25 and Num10, a caption's word instead of a name, the first
    // byte of an unfinished UTF-8 character, a control character, and U+ with too many digits or
    // with none that are hexadecimal.
    for (const char* bad : {"", " ", "Links", "F0", "F25", "F123", "Num10", "ab", "\xC3", "\x7F",
                            "U+", "U+0020", "U+12345", "U+ZZZZ"})
        EXPECT_EQ(KeyFromName(bad), std::nullopt) << '"' << bad << '"';
}

struct LetterCase {
    const char* name;
    uint16_t code;
    char16_t small;   // typed without Shift
    char16_t capital; // typed with Shift or Caps Lock
    friend void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }
};

class LetterKeys : public ::testing::TestWithParam<LetterCase> {};

// A letter with two cases is bound by code but acts by what it types. Both cases lead to the same
// code when a key is chosen, while in the game the small letter alone finds the command. The code
// itself must find nothing, because one key press delivers both a code and a character and would
// otherwise act twice.
TEST_P(LetterKeys, ActOnlyByTheirSmallLetterWhateverTheAlphabet) {
    const LetterCase& c = GetParam();
    TKeyMap keys = TKeyMap::Builtin();
    keys.SetKey(TGameCommand::DrehenYVor, c.code);
    EXPECT_TRUE(ActsByCharacter(c.code));
    EXPECT_EQ(SmallLetterOf(c.code), char32_t(c.small));
    EXPECT_EQ(KeyFromCharacter(c.small), c.code);
    EXPECT_EQ(KeyFromCharacter(c.capital), c.code);
    const TKeyCommand typed = CommandForChar(c.small, keys);
    EXPECT_EQ(typed.Action, TKeyAction::Turn);
    // Axis 1 shows that the turn found is the one just bound, DrehenYVor, and not merely some
    // turn.
    EXPECT_EQ(typed.Axis, 1);
    // Caps Lock or Shift: the capital does nothing, and neither does the key's code.
    EXPECT_EQ(CommandForChar(c.capital, keys).Action, TKeyAction::None);
    EXPECT_EQ(CommandForKey(c.code, keys).Action, TKeyAction::None);
}

INSTANTIATE_TEST_SUITE_P(
    Alphabets, LetterKeys,
    ::testing::Values(LetterCase{"Ascii", 'J', u'j', u'J'},
                      LetterCase{"Umlaut", VK::SymbolKey + 0xDC, u'ü', u'Ü'},
                      LetterCase{"CaronE", VK::SymbolKey + 0x11A, u'ě', u'Ě'},
                      LetterCase{"CaronS", VK::SymbolKey + 0x160, u'š', u'Š'},
                      LetterCase{"Cyrillic", VK::SymbolKey + 0x424, u'ф', u'Ф'},
                      LetterCase{"Greek", VK::SymbolKey + 0x3A3, u'σ', u'Σ'},
                      LetterCase{"YDiaeresis", VK::SymbolKey + 0x178, u'ÿ', u'Ÿ'}),
    RowName);

// The counterpart of the letters: these keys have no usable pair of small letter and capital, so
// they act by code. The final sigma, 0x3C2, belongs here because its capital leads back to the
// ordinary small sigma and not to itself.
TEST(LetterKeys, KeysWithoutTwoCasesActByTheirCode) {
    // The casts give the list a single element type, which the loop over a braced list needs.
    for (const uint16_t code : {uint16_t(VK::SymbolKey + 0xDF), uint16_t(VK::SymbolKey + ','),
                                uint16_t(VK::SymbolKey + 0x3C2), uint16_t('7')}) {
        SCOPED_TRACE(code);
        TKeyMap keys = TKeyMap::Builtin();
        keys.SetKey(TGameCommand::Links, code);
        EXPECT_FALSE(ActsByCharacter(code));
        // Zero stands for no small letter.
        EXPECT_EQ(SmallLetterOf(code), 0u);
        EXPECT_EQ(CommandForKey(code, keys).Action, TKeyAction::Move);
    }
}

// A refusal is the text shown to the player, and an empty optional means the key may be taken. The
// command is passed along because a key is refused only if it belongs to a different command: A is
// free for DrehenXVor, which already has it, while Q is not.
TEST(KeyChoice, RefusesTheWindowsKeysAndKeysOfOtherCommands) {
    const TKeyMap& keys = TKeyMap::Builtin();
    for (uint16_t code :
         {VK::Escape, VK::Menu, VK::F1, VK::F2, VK::F4, VK::F12, VK::DeadKey, uint16_t(0)})
        EXPECT_TRUE(RefusalOf(code, TGameCommand::Links, keys).has_value()) << code;
    EXPECT_EQ(RefusalOf(VK::Escape, TGameCommand::Links, keys),
              "Esc schließt das Fenster und kann keinen Befehl bekommen.");
    EXPECT_EQ(RefusalOf(VK::DeadKey, TGameCommand::Links, keys),
              "Eine Tottaste wartet auf den nächsten Buchstaben und kann keinen Befehl bekommen.");
    EXPECT_EQ(RefusalOf('Q', TGameCommand::DrehenXVor, keys),
              "q ist schon belegt: um die x-Achse zurück.");
    EXPECT_EQ(RefusalOf(VK::F12, TGameCommand::Pause, keys), "F12 gehört den Menübefehlen.");
    // Its own key, a free key and a function key beyond the menus' can be chosen.
    EXPECT_EQ(RefusalOf('A', TGameCommand::DrehenXVor, keys), std::nullopt);
    EXPECT_EQ(RefusalOf(VK::Numpad0 + 4, TGameCommand::Links, keys), std::nullopt);
    // F1 + 12 is F13, the first function key past the menus' range, whose last key F12 is refused
    // above.
    EXPECT_EQ(RefusalOf(VK::F1 + 12, TGameCommand::Links, keys), std::nullopt);
}

// Joins the names in the order of the commands, so the string pins the built-in keys as well as
// the order of TGameCommand: thirteen names, each followed by a blank, including the last. Adding
// or moving a command changes the string.
TEST(KeyMap, BuiltInKeysAreTheArrowsEnterSpaceAndTheLetters) {
    const TKeyMap& keys = TKeyMap::Builtin();
    std::string all;
    for (size_t i = 0; i < GameCommandCount; ++i)
        all += KeyName(keys.Key(static_cast<TGameCommand>(i))) + " ";
    EXPECT_EQ(all, "Left Right Up Down Return Space a q s w e d p ");
}

// In the chain, J is shared by the two turns, so both go back, DrehenXVor to A and DrehenXZurueck
// to Q. Now Q is shared with Links, which a single pass over the first conflict would miss; Links
// then returns to the left arrow. The built-in keys all differ, so falling back to them cannot go
// on producing conflicts for ever.
TEST(KeyMap, CommandsSharingAKeyGoBackToTheirBuiltInKeysUntilNoneIsShared) {
    struct Row {
        const char* name;
        // Applied on top of the built-in map; commands not listed keep their built-in keys and can
        // take part in a conflict.
        std::vector<std::pair<TGameCommand, uint16_t>> set;
        std::vector<std::pair<TGameCommand, uint16_t>> expected;
    };
    const Row rows[] = {
        {"BothChosen",
         {{TGameCommand::Links, 'J'}, {TGameCommand::Rechts, 'J'}},
         {{TGameCommand::Links, VK::Left}, {TGameCommand::Rechts, VK::Right}}},
        // "a" for Links, the turn left on its built-in "a": Links gives way, the turn keeps it.
        {"OnABuiltInKey",
         {{TGameCommand::Links, 'A'}},
         {{TGameCommand::Links, VK::Left}, {TGameCommand::DrehenXVor, 'A'}}},
        // Mending one pair makes another: that is mended too.
        {"Chain",
         {{TGameCommand::Links, 'Q'},
          {TGameCommand::DrehenXVor, 'J'},
          {TGameCommand::DrehenXZurueck, 'J'}},
         {{TGameCommand::Links, VK::Left},
          {TGameCommand::DrehenXVor, 'A'},
          {TGameCommand::DrehenXZurueck, 'Q'}}},
        {"NothingShared",
         {{TGameCommand::Links, 'J'}, {TGameCommand::Pause, VK::Numpad0}},
         {{TGameCommand::Links, 'J'}, {TGameCommand::Pause, VK::Numpad0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TKeyMap keys = TKeyMap::Builtin();
        for (auto [command, code] : row.set) keys.SetKey(command, code);
        keys.ResolveDuplicates();
        for (auto [command, code] : row.expected) EXPECT_EQ(keys.Key(command), code);
        // Looking up a command's key has to give the same command back. That holds for all of them
        // only if no two share a key, so this also covers the commands that the row does not list.
        for (size_t i = 0; i < GameCommandCount; ++i)
            EXPECT_EQ(keys.CommandOn(keys.Key(static_cast<TGameCommand>(i))),
                      static_cast<TGameCommand>(i));
    }
}

// ---- a game on other keys ----

class RemappedKeys : public CycleTest {
protected:
    // Two free cells to the left and eleven layers below leave room for a shift or a drop to show.
    // The keys are bound before this is called, so the game starts with the changed map.
    void FallingCube() {
        C().NewGame();
        Pit().Clear();
        PlaceShape(0);
        ASSERT_TRUE(Piece().TryMove(2, 2, 0)); // at (3, 3, 1)
    }
};

// A key press reaches the game as a code and then as a character. The code of J has to stay
// without effect, or the press would shift the cube twice, once for each.
TEST_F(RemappedKeys, ALetterMovesByItsSmallLetterAndTheOldKeyIsFree) {
    C().Settings.Keys.SetKey(TGameCommand::Links, 'J');
    FallingCube();
    C().FormKeyDown(VK::Left);
    C().FormKeyDown('J'); // letters act by what they type
    EXPECT_EQ(C().Stein().X, 3);
    C().FormKeyPress(u'J'); // with Caps Lock: nothing
    EXPECT_EQ(C().Stein().X, 3);
    C().FormKeyPress(u'j');
    EXPECT_EQ(C().Stein().X, 2);
}

// The mirror image of a letter: a pad key acts by its code, and the character it types along with
// it must do nothing more. Space and p have lost their commands, both as code and as character.
TEST_F(RemappedKeys, APadKeyDropsAndPausesByItsCodeWhateverItTypes) {
    C().Settings.Keys.SetKey(TGameCommand::Fallen, VK::Numpad0);
    C().Settings.Keys.SetKey(TGameCommand::Pause, VK::Decimal);
    FallingCube();
    C().FormKeyDown(VK::Space);
    C().FormKeyPress(u' ');
    EXPECT_EQ(C().Stein().Z, 1);
    C().FormKeyDown(VK::Numpad0);
    C().FormKeyPress(u'0'); // what the pad key types does nothing more
    EXPECT_EQ(C().Stein().Z, 12);
    C().FormKeyPress(u'p');
    EXPECT_FALSE(C().Paused());
    C().FormKeyDown(VK::Decimal);
    EXPECT_TRUE(C().Paused());
    // The pause key has to act during the pause as well, under its new code; otherwise the player
    // could not resume with the key that paused the game.
    C().FormKeyDown(VK::Decimal);
    EXPECT_FALSE(C().Paused());
}

// A function key types no character, so its code is the only way for it to reach a command.
TEST_F(RemappedKeys, AShiftOnF13MovesByItsCode) {
    C().Settings.Keys.SetKey(TGameCommand::Links, VK::F1 + 12);
    FallingCube();
    // Read before the key press, so the check is about a shift by one cell and does not depend on
    // where the cube was placed.
    const int32_t x = C().Stein().X;
    C().FormKeyDown(VK::F1 + 12);
    EXPECT_EQ(C().Stein().X, x - 1);
}

} // namespace
