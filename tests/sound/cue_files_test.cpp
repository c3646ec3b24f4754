// SPDX-License-Identifier: GPL-3.0-or-later
// The three sound cues the build writes beside the game: standard MIDI files of format 0 with
// General MIDI instruments, of the intended length and shape, that really sound when
// FluidSynth renders them (offline, with no sound device).
#include "tests/sound/MidiFileReader.h"
#include "tests/sound/SoundTestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace {

struct CueCase {
    const char* file;
    double shortest; // seconds from the first note to the end of the last one
    double longest;
    int direction; // +1: every melody note higher than the one before; -1: lower; 0: any

    friend void PrintTo(const CueCase& c, std::ostream* os) { *os << c.file; }
};

// "Reihe" a short bright figure of about a second, "Level" a fanfare of about two, "Verloren"
// a falling figure of two to three.
const CueCase Cues[] = {
    {"Reihe.mid", 0.7, 1.3, +1},
    {"Level.mid", 1.6, 2.4, 0},
    {"Verloren.mid", 2.0, 3.0, -1},
};

struct CueName {
    std::string operator()(const ::testing::TestParamInfo<CueCase>& info) const {
        return QString::fromLatin1(info.param.file).section('.', 0, 0).toStdString();
    }
};

QString CuePath(const CueCase& c) {
    return QDir(QStringLiteral(KAVORN_CUE_DIR)).filePath(QString::fromLatin1(c.file));
}

QByteArray CueBytes(const CueCase& c) {
    QFile file(CuePath(c));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Seconds from the first note-on to the last note-off, with the file's tempo (one tempo, at
// its start, is what our cues have; 120 beats a minute if none).
double NoteSpanSeconds(const TMidiFileContents& midi) {
    double microsPerQuarter = 500000;
    uint32_t first = UINT32_MAX, last = 0;
    for (const TMidiEvent& e : midi.Events) {
        if (e.Status == 0xFF && e.Data1 == 0x51 && e.Meta.size() == 3)
            microsPerQuarter = (e.Meta[0] << 16) | (e.Meta[1] << 8) | e.Meta[2];
        if (e.IsNoteOn()) first = std::min(first, e.Tick);
        if (e.IsNoteOff()) last = std::max(last, e.Tick);
    }
    if (first == UINT32_MAX) return 0;
    return (last - first) * microsPerQuarter / 1e6 / midi.TicksPerQuarter;
}

class CueFile : public ::testing::TestWithParam<CueCase> {};

TEST_P(CueFile, IsAFormatZeroMidiFileWithAGeneralMidiProgramOnEveryChannelItPlays) {
    const QByteArray bytes = CueBytes(GetParam());
    ASSERT_FALSE(bytes.isEmpty()) << "not written: " << qPrintable(CuePath(GetParam()));
    const TMidiFileContents midi = ReadMidiFile(bytes);
    ASSERT_EQ(midi.Error, "");
    EXPECT_EQ(midi.Format, 0);
    EXPECT_EQ(midi.Tracks, 1);

    // Every note is struck on a channel whose instrument was chosen before it (the percussion
    // channel 10 needs none), and every note struck is released again.
    std::map<int, bool> programmed;
    std::map<std::pair<int, int>, int> sounding;
    int notes = 0;
    for (const TMidiEvent& e : midi.Events) {
        if (e.Kind() == 0xC0) programmed[e.Channel()] = true;
        if (e.IsNoteOn()) {
            ++notes;
            EXPECT_TRUE(programmed[e.Channel()] || e.Channel() == 9)
                << "note on channel " << e.Channel() + 1 << " without a program";
            ++sounding[{e.Channel(), e.Data1}];
        }
        if (e.IsNoteOff()) --sounding[{e.Channel(), e.Data1}];
    }
    EXPECT_GE(notes, 3);
    for (const auto& [note, count] : sounding)
        EXPECT_EQ(count, 0) << "channel " << note.first + 1 << " key " << note.second;
}

TEST_P(CueFile, LastsItsIntendedTimeAndMovesItsMelodyTheIntendedWay) {
    const CueCase& c = GetParam();
    const TMidiFileContents midi = ReadMidiFile(CueBytes(c));
    ASSERT_EQ(midi.Error, "");
    const double span = NoteSpanSeconds(midi);
    EXPECT_GE(span, c.shortest);
    EXPECT_LE(span, c.longest);

    // The melody is channel 1: its notes in the order they are struck.
    std::vector<int> melody;
    for (const TMidiEvent& e : midi.Events)
        if (e.IsNoteOn() && e.Channel() == 0) melody.push_back(e.Data1);
    ASSERT_GE(melody.size(), 3u);
    for (size_t i = 1; c.direction != 0 && i < melody.size(); ++i) {
        SCOPED_TRACE("melody note " + std::to_string(i + 1));
        EXPECT_EQ(melody[i] > melody[i - 1] ? +1 : -1, c.direction);
    }
}

TEST_P(CueFile, SoundsWhenRenderedThroughFluidSynthForAboutItsLength) {
    const CueCase& c = GetParam();
    const QString font = SystemSoundFont();
    ASSERT_FALSE(font.isEmpty()) << "no General MIDI soundfont installed";
    const TRendering sound = RenderOffline(CuePath(c), font);

    // Clearly audible, never clipped.
    EXPECT_GT(sound.Peak(), 0.05f);
    EXPECT_LT(sound.Peak(), 1.0f);
    // Sounding (within 40 dB of its peak) from the first note to the last note's fading: at
    // least the notes' span, and not much more than a second of release beyond it.
    const double sounding = sound.SecondsAbove(sound.Peak() / 100);
    EXPECT_GE(sounding, c.shortest);
    EXPECT_LE(sounding, c.longest + 1.2);
}

INSTANTIATE_TEST_SUITE_P(Generated, CueFile, ::testing::ValuesIn(Cues), CueName{});

// The reader the tests above rely on must itself refuse what is not a sound file; otherwise a
// broken generator could pass them.
TEST(MidiFileReaderOfTheTests, RefusesFilesThatBreakTheFormat) {
    const QByteArray header("MThd\0\0\0\6\0\0\0\1\1\xE0", 14);
    const struct {
        const char* name;
        QByteArray bytes;
    } broken[] = {
        {"empty", QByteArray()},
        {"no track", header},
        {"track longer than the file", header + QByteArray("MTrk\0\0\0\x40\0\xFF\x2F\0", 12)},
        {"no end of track", header + QByteArray("MTrk\0\0\0\4\0\x90\x3C\x40", 12)},
        {"data without status", header + QByteArray("MTrk\0\0\0\7\0\x3C\x40\0\xFF\x2F\0", 15)},
    };
    for (const auto& row : broken) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(ReadMidiFile(row.bytes).Error, "");
    }
    // A note struck and released by running status: sound.
    const TMidiFileContents sound =
        ReadMidiFile(header + QByteArray("MTrk\0\0\0\x0B\0\x90\x3C\x40\x60\x3C\0\0\xFF\x2F\0", 19));
    EXPECT_EQ(sound.Error, "");
    ASSERT_EQ(sound.Events.size(), 3u);
    EXPECT_TRUE(sound.Events[1].IsNoteOff());
    EXPECT_EQ(sound.Events[1].Tick, 0x60u);
}

} // namespace
