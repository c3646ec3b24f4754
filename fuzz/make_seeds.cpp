// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzz targets' seeds, built like the byte fixtures of the storage tests (the DOS
// file is theirs): settings files, DOS settings files, highscore files (each followed by the
// highscore target's five parameter bytes) and sound cues. Usage: make_seeds <folder>   writes
// <folder>/settings, <folder>/dos, <folder>/highscore, <folder>/cues
#include "model/Windows1252.h"
#include "sound/MidiWriter.h"
#include "storage/ConfigFile.h"
#include "storage/HighscoreFile.h"
#include "tests/support/DosFixture.h"
#include "tests/support/SettingsCases.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The folder is created first because an ofstream does not create missing directories. Binary mode
// keeps the line ends and zero bytes of the seeds as given. A failed open leaves the stream in a
// failed state, so the single check after the write catches that too; it ends the whole program
// with 1 and leaves earlier seeds in place.
void Write(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
        std::exit(1);
    }
}

TDepthColours SomeColours() {
    // Index 0 stays 0 through the value initialisation; only 1 to 18 are filled.
    TDepthColours colours{};
    const uint32_t first[] = {0xFF00FF, 0x8000FF, 0x800080};
    // From 4 on each byte of the factor is multiplied without a carry: 4 gives 0x282C30, and 18
    // gives 0xB4C6D8, still within 24 bits.
    for (uint32_t i = 1; i <= 18; ++i) colours[i] = i <= 3 ? first[i - 1] : 0x0A0B0C * i;
    return colours;
}

void SettingsSeeds(const fs::path& folder) {
    const std::string full = WriteSettings("", TGameSettings{}, SomeColours());
    Write(folder, "default-file", full);
    Write(folder, "empty", "");
    Write(folder, "unusual", WriteSettings("", Unusual(), SomeColours()));
    // Each entry is a file name and the lines that follow the section header. 4294967302 is 2^32 +
    // 6, so a reader that wrapped to 32 bits would see a plain 6.
    const std::pair<const char*, std::string> keys[] = {
        {"bool-five", "Vorschau=5\r\nTon=x\r\nAnimation=\r\n"},
        {"signs-and-blanks", "Breite= \t6 \r\nTiefe=+007\r\nLevel=-1\r\nBlockSet=+-2\r\n"},
        {"beyond-32-bits", "Breite=4294967302\r\nH\xF6he=0x6\r\nSzenario=6.0\r\n"},
        {"upper-case-hoehe", "H\xD6HE=4\r\nTIEFE=6\r\nschwierigkeit=1\r\n"},
        {"difficulty-limit", "Tiefe=18\r\nBlockSet=1\r\nSchwierigkeit=15\r\n"},
        {"quoted", "Breite=\"4\"\r\nTiefe='9'\r\nSzenario= 3 \r\n"},
        {"colours-broken", "Farben=00abcdef0000 00201000000380000003-0000002000003\r\n"},
        {"colours-short", "Farben=00FFFFFF000000\r\n"},
    };
    for (const auto& [name, lines] : keys) Write(folder, name, "[Einstellungen]\r\n" + lines);
    // Breite appears in a foreign section as 640 and under two spellings of the settings section
    // as 4 and 6, so the result shows which one the reader takes.
    Write(folder, "foreign-sections",
          "; hand-written\n[Fenster]\nBreite=640\n\n[EINSTELLUNGEN]\nfarben = 00FF00FF\n"
          "Breite=4\n[Einstellungen]\nBreite=6\n[Sonst]\nx=y\n");
    Write(folder, "no-section", "Breite=4\r\n[Einstellungen\r\nTiefe=7\r\n");
    // Saved again by an editor on Linux, in UTF-8.
    Write(folder, "utf8-file", Windows1252ToUtf8(full + "; M\xFCller\r\n"));
    // The literal is split after \x9F because the next letter, e, is a hex digit and would be
    // drawn into the escape.
    Write(folder, "utf8-hoehe-capitals",
          "; Gr\xC3\xB6\xC3\x9F"
          "e\n[Einstellungen]\nBreite=7\nH\xC3\x96HE = 4\nTiefe=6\n");
    // The single byte F6 before an h is not valid UTF-8, so the whole text fails as UTF-8 although
    // its first key is encoded that way.
    Write(folder, "utf8-and-windows-1252", "[Einstellungen]\nH\xC3\xB6he=3\nH\xF6he=4\n");
    Write(folder, "lone-cr", "[Einstellungen]\rBreite=4\r\n\r\n[Einstellungen]]\nTiefe=9");
}

void DosSeeds(const fs::path& folder) {
    for (const uint8_t format : {0, 1})
        for (const size_t size : {28u, 29u, 30u, 31u, 60u, 102u, 103u, 120u})
            Write(folder, "format" + std::to_string(format) + "-" + std::to_string(size),
                  DosFixture::DosFile(format, size));
    // The seeds from here on patch single bytes of a fixture. The offsets must stay below the size
    // asked for, as the index operator does not check them: 28 is the highest used in 31 bytes, 34
    // in 103.
    std::string wide = DosFixture::DosFile(0, 31);
    wide[2] = 8;
    Write(folder, "width-8", wide);
    std::string index = DosFixture::DosFile(0, 31);
    index[12] = 16;
    Write(folder, "index-16", index);
    std::string deep = DosFixture::DosFile(0, 31);
    deep[4] = 18;
    deep[1] = 1;
    deep[28] = 15;
    Write(folder, "difficulty-15", deep);
    std::string high = DosFixture::DosFile(1, 103);
    high[34] = 1;
    Write(folder, "colour-high-byte", high);
}

using HighscoreFile::kHeader;

std::string Record(int16_t key, std::vector<int32_t> scores) {
    THighscoreTable table;
    table.Key = key;
    for (size_t i = 0; i < scores.size(); ++i)
        table.Entries[i] = {std::string(i + 1, static_cast<char>('A' + i)), scores[i], 3, 7, 2024};
    // Taken only once the key and all entries are set; a later change to the table would leave it
    // stale.
    table.Checksum = HighscoreFile::Checksum(table);
    const auto record = HighscoreFile::WriteTable(table);
    return std::string(record.begin(), record.end());
}

// The five parameter bytes of the highscore target: the score, then the pick of the table.
std::string Parameters(int32_t score, uint8_t pick) {
    std::string bytes;
    // Lowest byte first: 400 is 0x190 and gives 90 01 00 00. The cast to unsigned makes -1 come
    // out as four bytes FF.
    for (int b = 0; b < 4; ++b)
        bytes += static_cast<char>((static_cast<uint32_t>(score) >> (8 * b)) & 0xFF);
    return bytes + static_cast<char>(pick);
}

void HighscoreSeeds(const fs::path& folder) {
    const std::string header(kHeader.begin(), kHeader.end());
    const std::string a = Record(12553, {500, 400, 400, 300});
    const std::string b = Record(6331, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    const std::string c = Record(18773, {});
    Write(folder, "no-file-parameters-only", Parameters(400, 0));
    Write(folder, "header-only", header + Parameters(0, 200));
    Write(folder, "header-cut", header.substr(0, 2) + Parameters(7, 255));
    // The score 400 equals the second and third entries of the table.
    Write(folder, "one-table-tie", header + a + Parameters(400, 0));
    Write(folder, "three-tables-middle", header + a + b + c + Parameters(0, 1));
    Write(folder, "full-table-below", header + b + Parameters(-1, 0));
    Write(folder, "other-configuration", header + a + b + Parameters(100000, 250));
    // The second record breaks off after at most 100 bytes, and the parameter bytes follow
    // directly.
    Write(folder, "trailing-partial", header + a + b.substr(0, 100) + Parameters(450, 0));
    Write(folder, "duplicate-keys", header + a + Record(12553, {1}) + Parameters(2, 0));
    // A copy of the finished record is patched, so its checksum remains the one computed before
    // the change and the other seeds keep their table.
    std::string longName = a;
    longName[4] = 30; // a name-length byte above 25
    Write(folder, "long-name", header + longName + Parameters(600, 0));
}

// The bytes of a literal, zero bytes included, without the one that ends it.
template <size_t N> std::string Bytes(const char (&literal)[N]) {
    // Without the explicit length the string would stop at the first zero byte, and the MIDI
    // header below would shrink to "MThd".
    return std::string(literal, N - 1);
}

// A chunk: its four-letter name, its length in four bytes, its bytes.
std::string Chunk(const char* name, const std::string& bytes) {
    std::string chunk(name);
    // Highest byte first, as MIDI files store lengths: 14 bytes give 00 00 00 0E.
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk += static_cast<char>(bytes.size() >> shift & 0xFF);
    return chunk + bytes;
}

void CueSeeds(const fs::path& folder) {
    // Cues as the generator writes them: instruments, notes, controllers and bends.
    TMidiPiece piece;
    piece.Programs = {{0, 9}, {1, 8}};
    piece.Notes = {{0, 110, 0, 84, 112}, {120, 110, 1, 72, 90}, {240, 480, 9, 49, 100}};
    piece.Controls = {{0, 0, TMidiControl::Controller, 7, 100},
                      {60, 1, TMidiControl::PitchBend, 0, 9000}};
    piece.EndTick = 960;
    const std::vector<uint8_t> cue = MidiFileBytes(piece);
    const std::string written(cue.begin(), cue.end());
    Write(folder, "written-cue", written);
    Write(folder, "written-cue-cut", written.substr(0, written.size() - 7));
    // A header of length 6: format 1, two tracks, 0x01E0 = 480 ticks per quarter note. It
    // announces two tracks whatever number of chunks a seed puts after it.
    const std::string header = Bytes("MThd\0\0\0\6\0\1\0\2\1\xE0");
    const std::string endOfTrack = Bytes("\x00\xFF\x2F\x00");
    // Two tracks, running status, a note before any program, a note-on of velocity 0.
    Write(folder, "two-tracks",
          header + Chunk("MTrk", Bytes("\x00\xC3\x30\x00\x93\x40\x60\x10\x41\x00") + endOfTrack) +
              Chunk("MTrk", Bytes("\x00\x95\x40\x00\x00\x96\x40\x50") + endOfTrack));
    // Meta and system exclusive events before the choices, a chunk of another name between.
    Write(folder, "sysex-and-meta",
          header +
              Chunk("MTrk", Bytes("\x00\xFF\x03\x04Name\x00\xF0\x03\x7E\x7F\xF7\x00\xC0\x05") +
                                endOfTrack) +
              Chunk("XFIH", "abc") + Chunk("MTrk", Bytes("\x00\xCF\x7F")));
    // The first event begins with a data byte, and no earlier status byte exists that running
    // status could repeat.
    Write(folder, "data-without-status", header + Chunk("MTrk", Bytes("\x00\x40\x40")));
    // The delta time takes five bytes where MIDI allows four; at seven bits each they make 35
    // bits, more than a 32-bit value holds.
    Write(folder, "long-delta", header + Chunk("MTrk", Bytes("\xFF\xFF\xFF\xFF\x7F\xC0\x01")));
    // Built without Chunk, which would write the true length: this one claims 0x7FFFFFFF bytes and
    // has three.
    Write(folder, "track-longer-than-file", header + Bytes("MTrk\x7F\xFF\xFF\xFF\x00\xC2\x11"));
    Write(folder, "header-only", header);
    Write(folder, "no-midi", Bytes("RIFF\0\0\0\0WAVE"));
    Write(folder, "empty", "");
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    // Separate folders are needed because names recur: "empty" and "header-only" each occur in two
    // groups and would overwrite one another.
    SettingsSeeds(folder / "settings");
    DosSeeds(folder / "dos");
    HighscoreSeeds(folder / "highscore");
    CueSeeds(folder / "cues");
    return 0;
}
