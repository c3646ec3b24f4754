// SPDX-License-Identifier: GPL-3.0-or-later
// The profile-file rules over hand-made bytes: what a key reads as, and which bytes a write
// changes.
#include "storage/IniFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
struct ReadRow {
    // Shown by SCOPED_TRACE when the row fails, as in the other tables here.
    const char* Name;
    std::string Text;
    std::string Section;
    std::string Key;
    // Holds no value when the key is not found. That differs from an empty string, which means
    // that the key is there with nothing after its '='.
    std::optional<std::string> Expected;
};

// The section is "S" in each of these rows. After is the whole text and not just the changed line,
// so a byte altered anywhere else fails the row.
struct WriteRow {
    const char* Name;
    std::string Before;
    std::string Key;
    std::string Value;
    std::string After;
};
} // namespace

TEST(IniReadString, FollowsTheWindowsProfileRules) {
    const std::optional<std::string> missing;
    // Section and key are given in Windows-1252, whatever the text is in. A hex escape takes in as
    // many hex digits as follow it, so a new row with a digit or one of the letters a to f right
    // after an escape needs the literal split there.
    const ReadRow rows[] = {
        {"plain", "[S]\r\nBreite=6\r\n", "S", "Breite", "6"},
        {"LF line ends", "[S]\nBreite=6\nTiefe=9\n", "S", "Tiefe", "9"},
        {"no final line end", "[S]\r\nBreite=6", "S", "Breite", "6"},
        {"names without case", "[einSTELLungen]\r\nbreite=6\r\n", "Einstellungen", "BREITE", "6"},
        {"Latin letter folded", "[S]\r\nH\xD6HE=4\r\n", "S", "H\xF6he", "4"},
        {"blanks around key and value", "[S]\r\n  Breite \t=  6 \t\r\n", "S", "Breite", "6"},
        {"blanks inside the value kept", "[S]\r\nName= a b \r\n", "S", "Name", "a b"},
        {"value holding '='", "[S]\r\nX=a=b\r\n", "S", "X", "a=b"},
        {"empty value", "[S]\r\nVorschau=\r\n", "S", "Vorschau", ""},
        {"quotes removed", "[S]\r\nA=\"6\"\r\nB='x'\r\n", "S", "B", "x"},
        {"unpaired quote kept", "[S]\r\nA=\"6\r\n", "S", "A", "\"6"},
        {"first duplicate wins", "[S]\r\nBreite=6\r\nBreite=7\r\n", "S", "Breite", "6"},
        {"first section wins", "[S]\r\nA=1\r\n[S]\r\nA=2\r\nB=3\r\n", "S", "B", missing},
        {"key of another section", "[T]\r\nBreite=6\r\n[S]\r\n", "S", "Breite", missing},
        {"key before any section", "Breite=6\r\n[S]\r\n", "S", "Breite", missing},
        {"comment line", "[S]\r\n;Breite=6\r\n", "S", "Breite", missing},
        {"line without '='", "[S]\r\nBreite\r\n", "S", "Breite", missing},
        {"indented header", "  [S]  \r\nA=1\r\n", "S", "A", "1"},
        {"section missing", "[T]\r\nA=1\r\n", "S", "A", missing},
        {"empty file", "", "S", "A", missing},
        {"prefix is not the key", "[S]\r\nBreiteX=6\r\n", "S", "Breite", missing},
        // A file saved in UTF-8 is read by its characters; any other by its bytes.
        {"UTF-8 name", "[S]\nH\xC3\xB6he=4\n", "S", "H\xF6he", "4"},
        {"UTF-8 name in other letter case", "[S]\nH\xC3\x96HE=4\n", "S", "h\xF6he", "4"},
        {"UTF-8 section name", "[\xC3\x9C]\nA=1\n", "\xFC", "A", "1"},
        {"UTF-8 value", "[S]\nName=M\xC3\xBCller\n", "S", "Name", "M\xFCller"},
        {"UTF-8 value quoted", "[S]\nName=\"\xE2\x82\xAC\"\n", "S", "Name", "\x80"},
        {"character without a Windows-1252 byte in the name", "[S]\nH\xC5\x82he=4\n", "S",
         "H\xB3he", missing},
        {"character without a Windows-1252 byte in the value", "[S]\nA=\xC5\x82\n", "S", "A",
         missing},
        {"Windows-1252 name", "[S]\nH\xF6he=4\n", "S", "H\xF6he", "4"},
        {"UTF-8 spelling in a Windows-1252 file", "[S]\nH\xC3\xB6he=3\nH\xF6he=4\n", "S", "H\xF6he",
         "4"},
        {"one Windows-1252 byte makes the file Windows-1252", "[S]\nH\xC3\xB6he=3\n;M\xFCller\n",
         "S", "H\xF6he", missing},
        {"Windows-1252 value kept as bytes", "[S]\nA=\xC3\xB6\n;\xF6\n", "S", "A", "\xC3\xB6"},
    };
    // The encoding is decided for the text as a whole. In UTF-8 the bytes C3 B6 are "ö" and match
    // F6 in the key; once a byte such as the FC in ";M\xFCller" breaks UTF-8, they are two
    // characters and the same key is missing. Characters without a Windows-1252 byte are no match:
    // 0xB3 is "ł" in Windows-1250, but not here.
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(IniReadString(row.Text, row.Section, row.Key), row.Expected);
    }
}

TEST(IniWriteString, ChangesOnlyTheBytesOfTheKeyItWrites) {
    // A replaced line keeps its own line end, while new lines end in CR LF even in an LF file. A
    // new key goes below the last line of its section that is not blank, with comments counted as
    // lines, so the blank line before the next header stays where it is. The value runs to the end
    // of its line: in "bREITE = 5 ; x" the "; x" is part of it and goes away with the 5.
    const WriteRow rows[] = {
        {"value replaced in place", "[S]\r\nA=1\r\nB=2\r\n", "B", "7", "[S]\r\nA=1\r\nB=7\r\n"},
        {"LF line kept as LF", "[S]\nA=1\nB=2\n", "A", "3", "[S]\nA=3\nB=2\n"},
        {"spacing and spelling kept", "[S]\r\n  bREITE = 5 ; x\r\n", "Breite", "7",
         "[S]\r\n  bREITE = 7\r\n"},
        {"equal value leaves the line", "[S]\nA = '1' \n", "A", "1", "[S]\nA = '1' \n"},
        {"first duplicate written", "[S]\r\nA=1\r\nA=2\r\n", "A", "5", "[S]\r\nA=5\r\nA=2\r\n"},
        {"new key after the last line of its section",
         "; top\r\n[S]\r\nA=1\r\n; note\r\n\r\n[T]\r\nX=0\r\n", "B", "2",
         "; top\r\n[S]\r\nA=1\r\n; note\r\nB=2\r\n\r\n[T]\r\nX=0\r\n"},
        {"new key in an empty section", "[S]\r\n\r\n[T]\r\n", "B", "2",
         "[S]\r\nB=2\r\n\r\n[T]\r\n"},
        {"new key after a last line without line end", "[S]\r\nA=1", "B", "2",
         "[S]\r\nA=1\r\nB=2\r\n"},
        {"new key goes to the first of two sections", "[S]\r\nA=1\r\n[S]\r\n", "B", "2",
         "[S]\r\nA=1\r\nB=2\r\n[S]\r\n"},
        {"commented key is not the key", "[S]\r\n;A=1\r\n", "A", "2", "[S]\r\n;A=1\r\nA=2\r\n"},
        {"section appended to an empty file", "", "A", "1", "[S]\r\nA=1\r\n"},
        {"section appended after a blank line", "[T]\nX=0\n", "A", "1",
         "[T]\nX=0\n\r\n[S]\r\nA=1\r\n"},
        {"section appended after a last line without line end", "[T]\r\nX=0", "A", "1",
         "[T]\r\nX=0\r\n\r\n[S]\r\nA=1\r\n"},
        {"no second blank line before the section", "[T]\r\nX=0\r\n\r\n", "A", "1",
         "[T]\r\nX=0\r\n\r\n[S]\r\nA=1\r\n"},
        {"lines before the first section untouched", "A=9\n[S]\r\n", "A", "1",
         "A=9\n[S]\r\nA=1\r\n"},
        // A key of a UTF-8 file gets its Windows-1252 name; every other line keeps its bytes.
        {"equal value, name respelled", "[S]\nH\xC3\xB6he=4\n", "H\xF6he", "4", "[S]\nH\xF6he=4\n"},
        {"new value, name respelled in its own case", "[S]\r\n H\xC3\x96HE = 4 \r\n", "H\xF6he",
         "6", "[S]\r\n H\xD6HE = 6 \r\n"},
        {"other UTF-8 lines kept", "; f\xC3\xBCr\n[S]\nA=\xC3\xA4\nH\xC3\xB6he=4\nB=1\n", "H\xF6he",
         "5", "; f\xC3\xBCr\n[S]\nA=\xC3\xA4\nH\xF6he=5\nB=1\n"},
        {"equal UTF-8 value leaves the line", "[S]\nA=\xC3\xA4\n", "A", "\xE4",
         "[S]\nA=\xC3\xA4\n"},
        {"new key in Windows-1252", "[S]\nA=\xC3\xA4\n", "H\xF6he", "4",
         "[S]\nA=\xC3\xA4\nH\xF6he=4\r\n"},
        {"Windows-1252 file: UTF-8 spelling is no key", "[S]\nH\xC3\xB6he=3\n;\xF6\n", "H\xF6he",
         "4", "[S]\nH\xC3\xB6he=3\n;\xF6\nH\xF6he=4\r\n"},
    };
    // In a UTF-8 text the key's name is turned into Windows-1252 even if the value stays the same:
    // C3 B6 becomes F6 in "Höhe=4". The letter case of the line is kept, so "HÖHE" gets D6. A name
    // in plain ASCII has nothing to convert, and with an equal value its line stays untouched.
    for (const WriteRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string after = IniWriteString(row.Before, "S", row.Key, row.Value);
        EXPECT_EQ(after, row.After);
        // A write can change how the text is read. Putting F6 into a UTF-8 text makes it
        // Windows-1252 from then on, and the key has to be found under that reading too.
        EXPECT_EQ(IniReadString(after, "S", row.Key), row.Value); // and reads back
    }
}

TEST(IniSameName, FoldsTheLettersOfWindows1252Only) {
    // F6 and D6 are 0x20 apart, like the small and capital letters of ASCII.
    EXPECT_TRUE(IniSameName("H\xF6he", "H\xD6HE"));
    // These pairs do not follow that distance: 9A and 8A are 0x10 apart, FF and 9F are 0x60 apart.
    // Folding by a single offset would miss them.
    EXPECT_TRUE(IniSameName("\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F")); // š œ ž ÿ
    EXPECT_TRUE(IniSameName("\xFE", "\xDE"));                         // þ Þ
    // F7 and D7 are 0x20 apart and lie in the middle of the letters, so a plain range check would
    // wrongly make them equal. The same goes for "[" and "{", 5B and 7B, just past the ASCII
    // letters.
    EXPECT_FALSE(IniSameName("\xF7", "\xD7")); // ÷ and × are no pair of letters
    EXPECT_FALSE(IniSameName("[", "{"));       // ASCII folding stops at the letters
    // One name being the start of the other is not enough; the lengths have to agree.
    EXPECT_FALSE(IniSameName("Breite", "Breit"));
}

// IniWriteString serves as the measure here: it gets the whole text anew for each write, while one
// TIniText lives through the row and carries what it remembers from write to write. Any difference
// in the bytes means that its memory has gone stale.
TEST(IniText, WritesOneAfterAnotherGiveTheBytesOfEachWriteOnAFreshText) {
    struct Row {
        const char* Name;
        std::string Before;
        std::vector<std::pair<std::string, std::string>> Writes; // key, value into section "S"
    };
    // The last row changes the encoding along the way. With A=\xF6 the text is Windows-1252; after
    // A=1 the bytes left are valid UTF-8, so the C3 B6 in B turns from two characters into one
    // before B is written.
    const Row rows[] = {
        {"section appended, then keys after it",
         "[T]\r\nX=0",
         {{"A", "1"}, {"B", "2"}, {"A", "3"}}},
        {"empty file", "", {{"A", "1"}, {"B", "2"}}},
        {"last line without line end", "[S]\r\nA=1", {{"B", "2"}, {"C", "3"}, {"A", "4"}}},
        {"blank lines and a later section",
         "[S]\r\nA=1\r\n\r\n\r\n[T]\r\nB=0\r\n",
         {{"B", "2"}, {"C", "3"}, {"B", "2"}}},
        {"values of another length", "[S]\nA = 'long value'\nB=2\n", {{"A", "1"}, {"B", "22"}}},
        {"UTF-8 name respelled, then more keys",
         "[S]\nH\xC3\xB6he=4\n; f\xC3\xBCr\n",
         {{"H\xF6he", "4"}, {"A", "1"}, {"H\xF6he", "5"}}},
        {"key into a UTF-8 file", "[S]\n; f\xC3\xBCr\n", {{"H\xF6he", "4"}, {"H\xF6he", "5"}}},
        {"Windows-1252 value replaced by ASCII",
         "[S]\nA=\xF6\nB=\xC3\xB6\n",
         {{"A", "1"}, {"B", "2"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TIniText text(row.Before);
        std::string oneByOne = row.Before;
        for (const auto& [key, value] : row.Writes) {
            text.Write("S", key, value);
            oneByOne = IniWriteString(oneByOne, "S", key, value);
            // Compared after each write and not just at the end, since a later write could cover
            // up an earlier difference.
            EXPECT_EQ(text.Bytes(), oneByOne) << "after " << key << "=" << value;
            // Consistent checks what the text remembers against its bytes. It can fail while the
            // bytes are still right, before a later write goes wrong because of it.
            EXPECT_TRUE(text.Consistent()) << "after " << key << "=" << value;
            EXPECT_EQ(text.Read("S", key), value);
        }
    }
}

// A text remembers where its sections begin and which one it found last; writes that add
// sections, put headers inside a value, or make a file UTF-8 or no longer UTF-8 (which changes
// what a name with letters beyond ASCII matches) leave reads finding what a fresh reading of
// the bytes finds (the first section of a name wins).
TEST(IniText, ReadsAfterWritesFindWhatAFreshReadingFinds) {
    // Unlike the rows above, each write names its section, since these cases are about moving
    // between sections.
    struct Write {
        std::string Section, Key, Value;
    };
    struct Row {
        const char* Name;
        std::string Before;
        std::vector<Write> Writes;
    };
    // Values are written as they are, line ends included, so a value can bring in a header. In the
    // second row the write to X puts "[s]" ahead of "[S]"; names match without case, so from then
    // on "S" means the earlier section and its A reads "early".
    const Row rows[] = {
        {"a missing section looked up, then appended",
         "[T]\r\nA=0\r\n",
         {{"S", "A", "1"}, {"S", "B", "2"}, {"T", "B", "3"}}},
        {"an earlier section of the same name written in by a value",
         "[T]\r\nX=0\r\n[S]\r\nA=late\r\n",
         {{"T", "X", "1\r\n[s]\r\nA=early"}, {"S", "B", "2"}}},
        {"a header written in before the section last found",
         "[S]\r\nA=1\r\n[T]\r\nA=2\r\n",
         {{"S", "A", "3\r\n[T]\r\nA=4"}, {"T", "B", "5"}, {"S", "A", "6"}}},
        {"a key line that held a header is written over",
         "[S]\nA=1\n[U]\nA=2\n",
         {{"S", "A", "x\n[T]\nA=3"}, {"T", "A", "4"}, {"U", "A", "5"}}},
        {"a UTF-8 section name that stops matching when the file stops being UTF-8",
         "[H\xC3\xB6he]\nA=1\n",
         {{"H\xF6he", "B", "\xFF"}, {"H\xF6he", "A", "2"}}},
        {"a Windows-1252 section name that stops matching when the file becomes UTF-8",
         "[H\xF6he]\nA=1\n[T]\nA=2\n",
         {{"T", "A", "\xC3\xB6"}, {"T", "A", "3"}}},
        {"a missing section looked up, then another one appended", "[T]\nA=0\n", {{"U", "A", "1"}}},
        {"many sections, the last one written",
         "[A]\n[B]\n[C]\n[D]\nK=1\n",
         {{"D", "K", "2"}, {"C", "K", "3"}, {"E", "K", "4"}, {"D", "K", "5"}}},
    };
    // Not each row has all of these sections. Looking up a missing one matters as well, because a
    // remembered "not there" has to be dropped once a write adds it. "s" finds the same section as
    // "S".
    const char* const sections[] = {"S", "T", "U", "A", "C", "D", "E", "s", "H\xF6he"};
    const char* const keys[] = {"A", "B", "K", "X"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TIniText text(row.Before);
        for (const Write& write : row.Writes) {
            SCOPED_TRACE("[" + write.Section + "] " + write.Key + "=" + write.Value);
            // Each section is looked up on a copy before the write, so that the one it
            // remembers is the one read after it.
            for (const char* section : sections) {
                // A fresh copy for each section keeps the look-ups apart: on a shared text, the
                // next look-up would replace the remembered section before it was tested.
                TIniText copy = text;
                (void)copy.Read(section, "A");
                copy.Write(write.Section, write.Key, write.Value);
                // The expected value comes from IniReadString on the bytes after the write, which
                // has no memory to go stale. With nine sections and four keys that is 36
                // comparisons for each write.
                for (const char* key : keys)
                    EXPECT_EQ(copy.Read(section, key), IniReadString(copy.Bytes(), section, key))
                        << "[" << section << "] " << key;
            }
            // The text itself moves on by one write, so the copies of the next round start from
            // what it remembers by then.
            text.Write(write.Section, write.Key, write.Value);
            // An ASSERT, because the writes that follow build on this text and would only repeat
            // the same failure.
            ASSERT_TRUE(text.Consistent());
        }
    }
}
