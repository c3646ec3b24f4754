// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a cue: its bytes from its file, and the instruments it starts with, read from its
// bytes: what the player loads before a cue.
#include "sound/CuePrograms.h"
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// Checks the two steps that come before a cue is played: ReadCueFile, which gives a file's bytes
// or nothing, and CuePrograms, which turns such bytes into one program number for each of the
// sixteen channels. Small builders put MIDI files together in memory, and a table pairs them with
// the programs expected. The generated cues then go through both functions in turn, and the last
// tests give ReadCueFile files, folders, pipes and links made in a temporary folder. This header
// declares format 0, one track and 480 ticks per quarter; its length is passed because the literal
// holds zero bytes.
const QByteArray Header("MThd\0\0\0\6\0\0\0\1\1\xE0", 14);
// The same division, but format 1 with two tracks.
const QByteArray TwoTrackHeader("MThd\0\0\0\6\0\1\0\2\1\xE0", 14);

// Wraps events in a track chunk whose length always fits them. The end-of-track event is left to
// the caller, so that cases can leave it out.
QByteArray Track(const QByteArray& events) {
    QByteArray track("MTrk");
    const auto n = static_cast<uint32_t>(events.size());
    // The length goes out as four bytes, highest first: 300 events bytes become 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) track.append(static_cast<char>(n >> shift & 0xFF));
    return track + events;
}

// Takes ints so that values above 0x7F can be listed without a cast each.
QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes) out.append(static_cast<char>(b));
    return out;
}

// Delta time 0, then meta event 0x2F with an empty payload. It is defined above the table because
// the table's initializer uses it, and globals in one source file are initialized in order.
const QByteArray EndOfTrack = Bytes({0x00, 0xFF, 0x2F, 0x00});

// Name also becomes part of the test's name, so it must be unique and hold only letters and
// digits.
struct TProgramsCase {
    std::string Name;
    QByteArray File;
    std::map<int, int> Programs; // channel -> program; every other channel -1
    friend void PrintTo(const TProgramsCase& c, std::ostream* os) { *os << c.Name; }
};

class CueProgramsOf : public ::testing::TestWithParam<TProgramsCase> {};

TEST_P(CueProgramsOf, AreTheFirstChoicesOfTheChannelsThatPlay) {
    const TProgramsCase& c = GetParam();
    // The size is given explicitly, since MIDI bytes contain zeros and a view made from the
    // pointer alone would end at the first.
    const std::array<int, 16> programs =
        CuePrograms(std::string_view(c.File.constData(), size_t(c.File.size())));
    for (int channel = 0; channel < 16; ++channel) {
        // Channels the case does not list are checked as well, so a program reported for a wrong
        // channel fails the case.
        const auto expected = c.Programs.find(channel);
        EXPECT_EQ(programs[channel], expected == c.Programs.end() ? -1 : expected->second)
            << "channel " << channel;
    }
}

// A channel with neither a choice nor a sounding note expects -1; one whose first note comes
// before any choice expects 0, even if a choice follows. Some cases plant decoys: the text event's
// payload C0 05 90 would give channel 0 program 5 if it were read as events. In the running status
// case, 0xC4 11 is followed by a bare 12, a second choice that must not replace 11. The damaged
// files expect what was read before the damage to be kept: the track claiming 256 bytes has only
// six, yet channel 0 still gets 5.
const TProgramsCase ProgramsCases[] = {
    {"ProgramsOnTwoChannels",
     Header +
         Track(Bytes({0x00, 0xC0, 56, 0x00, 0xC1, 61, 0x00, 0x90, 60, 100, 0x00, 0x91, 64, 100}) +
               EndOfTrack),
     {{0, 56}, {1, 61}}},
    {"PercussionWithoutAChoiceGetsTheDefault",
     Header + Track(Bytes({0x00, 0x99, 49, 90, 0x60, 0x89, 49, 0}) + EndOfTrack),
     {{9, 0}}},
    {"NoteBeforeTheChoiceGetsTheDefault",
     Header + Track(Bytes({0x00, 0x92, 60, 100, 0x10, 0xC2, 5}) + EndOfTrack),
     {{2, 0}}},
    {"FirstChoiceWins",
     Header + Track(Bytes({0x00, 0xC3, 5, 0x10, 0xC3, 7}) + EndOfTrack),
     {{3, 5}}},
    {"RunningStatusRepeatsTheChoice",
     Header + Track(Bytes({0x00, 0xC4, 11, 0x10, 12}) + EndOfTrack),
     {{4, 11}}},
    {"RunningStatusNotesAfterTwoByteEvents",
     Header + Track(Bytes({0x00, 0xB5, 7, 80, 0x00, 0xE6, 0, 64, 0x00, 0x97, 60, 0, 0x00, 62, 90}) +
                    EndOfTrack),
     {{7, 0}}},
    {"ReleaseByVelocityZeroIsNoNote", Header + Track(Bytes({0x00, 0x98, 60, 0}) + EndOfTrack), {}},
    {"MetaAndSystemExclusiveAreSkippedWhole",
     Header + Track(Bytes({0x00, 0xFF, 0x01, 0x03, 0xC0, 0x05, 0x90, 0x00, 0xF0, 0x03, 0xC1, 0x06,
                           0xF7, 0x00, 0xCA, 33}) +
                    EndOfTrack),
     {{10, 33}}},
    {"EveryTrackOfAFormatOneFile",
     TwoTrackHeader + Track(Bytes({0x00, 0xCB, 40}) + EndOfTrack) +
         Track(Bytes({0x00, 0xCC, 41}) + EndOfTrack),
     {{11, 40}, {12, 41}}},
    {"UnknownChunksAreSkipped",
     Header + QByteArray("XTRA\0\0\0\2\xC0\x05", 10) + Track(Bytes({0x00, 0xCD, 42}) + EndOfTrack),
     {{13, 42}}},
    {"NotMidi", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16), {}},
    {"Empty", QByteArray(), {}},
    {"TrackLongerThanTheFileIsReadAsFarAsItGoes",
     Header + QByteArray("MTrk\0\0\1\0\0\xC0\x05\0\x90\x3C", 14),
     {{0, 5}}},
    {"EndlessDeltaTimeStopsTheTrack",
     Header + Track(Bytes({0x00, 0xCE, 43, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 5})),
     {{14, 43}}},
    {"DataWithoutStatusStopsTheTrack",
     Header + Track(Bytes({0x00, 0x3C, 0x64, 0x00, 0xC0, 5}) + EndOfTrack),
     {}},
    {"MetaLongerThanTheTrack",
     Header + Track(Bytes({0x00, 0xCF, 44, 0x00, 0xFF, 0x01, 0x7F, 0xC0})),
     {{15, 44}}},
};

INSTANTIATE_TEST_SUITE_P(Table, CueProgramsOf, ::testing::ValuesIn(ProgramsCases),
                         [](const auto& row) { return row.param.Name; });

// The generated cues: their instruments as the cue generator chose them, the fanfare's
// cymbal on the percussion channel's drum kit.
TEST(CueProgramsOfTheGame, AreTheInstrumentsOfTheCues) {
    // Channels count from 0, so 9 is the percussion channel, and its 0 is a real expectation,
    // unlike the -1 of channels left out.
    const std::pair<const char*, std::map<int, int>> cues[] = {
        {"Reihe.mid", {{0, 9}, {1, 8}}},
        {"Level.mid", {{0, 56}, {1, 61}, {2, 47}, {9, 0}}},
        {"Verloren.mid", {{0, 57}, {1, 48}}},
    };
    for (const auto& [name, expected] : cues) {
        SCOPED_TRACE(name);
        const std::optional<std::string> bytes =
            ReadCueFile(std::filesystem::path(KAVORN_CUE_DIR) / name);
        // Stops here if the cue could not be read, because the next line dereferences the result.
        ASSERT_TRUE(bytes);
        const std::array<int, 16> programs = CuePrograms(*bytes);
        for (int channel = 0; channel < 16; ++channel) {
            const auto it = expected.find(channel);
            EXPECT_EQ(programs[channel], it == expected.end() ? -1 : it->second)
                << "channel " << channel;
        }
    }
}

// The reader takes a cue's bytes whole, and nothing that is no cue file: no folder, no pipe
// (which would never end), nothing above the limit, nothing that does not begin as MIDI.
TEST(CueFile, IsReadWholeOnlyWhenARegularMidiFileWithinTheLimit) {
    const TempFolder folder;
    const std::string header = Header.toStdString();
    std::string largest = header;
    // Exactly LargestCue bytes: a valid header followed by filler that is no track. The row using
    // it expects success, so reading must not depend on the tracks being well formed.
    largest.resize(LargestCue, '\x55');
    const struct {
        const char* Name;
        std::optional<std::string> Bytes; // nothing: no file of that name
        bool Read;
    } rows[] = {
        {"a header alone", header, true},
        {"a whole cue", header + Track(EndOfTrack).toStdString(), true},
        {"at the limit", largest, true},
        {"one byte above the limit", largest + 'x', false},
        {"no MIDI file", "RIFF\0\0\0\0WAVE", false},
        {"the header's name cut short", "MTh", false},
        {"an empty file", "", false},
        {"no file", std::nullopt, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::filesystem::path path = folder / (std::string(row.Name) + ".mid");
        // The row without bytes writes nothing, so its path leads to no file.
        if (row.Bytes) folder.Write(path.filename().string(), *row.Bytes);
        const std::optional<std::string> read = ReadCueFile(path);
        // Must hold before the contents are compared: a row that is read has bytes to compare
        // with, as the only row without them expects no result.
        ASSERT_EQ(read.has_value(), row.Read);
        if (read) {
            EXPECT_EQ(*read, *row.Bytes);
        }
    }
}

// The folder and the pipe carry cue names, so the refusal has to come from the kind of file and
// not from its name.
TEST(CueFile, IsNeverReadFromAFolderOrAPipe) {
    const TempFolder folder;
    std::filesystem::create_directory(folder / "Reihe.mid");
    EXPECT_EQ(ReadCueFile(folder / "Reihe.mid"), std::nullopt);
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a plain open would hang the test.
    ASSERT_EQ(::mkfifo((folder / "Level.mid").c_str(), 0600), 0);
    EXPECT_EQ(ReadCueFile(folder / "Level.mid"), std::nullopt); // returns at once, unread
    // Through a link, the file it leads to.
    folder.Write("cue", Header.toStdString());
    // The target has no .mid ending; only the link is named like a cue.
    std::filesystem::create_symlink(folder / "cue", folder / "Verloren.mid");
    EXPECT_EQ(ReadCueFile(folder / "Verloren.mid"), Header.toStdString());
}

} // namespace
