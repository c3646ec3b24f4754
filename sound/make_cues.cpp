// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's three sound cues under their file names into the folder named on the
// command line: a layer cleared (a bright rising figure, about a second), a new level (a short
// brass fanfare, about two seconds) and a lost game (a falling lament, about two and a half).
// All three play at 120 beats a minute with 480 ticks a quarter: 960 ticks are one second.
#include "MidiWriter.h"
#include "model/CueFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// General MIDI programs (numbered from 0) and the percussion channel.
constexpr uint8_t Celesta = 8, Glockenspiel = 9, StringEnsemble = 48, Timpani = 47, Trumpet = 56,
                  Trombone = 57, BrassSection = 61;
constexpr uint8_t Percussion = 9, CrashCymbal = 49;
constexpr uint8_t Volume = 7, Modulation = 1;

// A layer cleared: glockenspiel climbing a C major arpeggio to the high C, doubled an octave
// lower by a celesta that ends on the full chord.
TMidiPiece Reihe() {
    TMidiPiece p;
    p.Programs = {{0, Glockenspiel}, {1, Celesta}};
    p.Notes = {{0, 110, 0, 84, 112},   {120, 110, 0, 88, 116}, {240, 110, 0, 91, 120},
               {360, 480, 0, 96, 127}, {0, 110, 1, 72, 90},    {120, 110, 1, 76, 90},
               {240, 110, 1, 79, 94},  {360, 480, 1, 84, 100}, {360, 480, 1, 88, 80},
               {360, 480, 1, 91, 80}};
    p.EndTick = 960;
    return p;
}

// A new level: a trumpet call (three pickup notes, then C, E and a long G), the brass section
// and the timpani joining on the last chord, with a cymbal.
TMidiPiece Level() {
    TMidiPiece p;
    p.Programs = {{0, Trumpet}, {1, BrassSection}, {2, Timpani}};
    p.Notes = {
        {0, 140, 0, 67, 96},
        {160, 140, 0, 67, 96},
        {320, 140, 0, 67, 100},
        {480, 220, 0, 72, 108},
        {720, 220, 0, 76, 110},
        {960, 840, 0, 79, 118},
        {960, 840, 1, 60, 88},
        {960, 840, 1, 64, 88},
        {960, 840, 1, 67, 88},
        {480, 200, 2, 48, 100},
        {720, 200, 2, 43, 100},
        {960, 600, 2, 48, 112},
        {960, 400, Percussion, CrashCymbal, 90},
    };
    p.EndTick = 1920;
    return p;
}

// The game lost: a trombone sinking by semitones from B flat to G over a C minor string
// chord, the last note wavering and sagging a further semitone before it stops.
TMidiPiece Verloren() {
    TMidiPiece p;
    p.Programs = {{0, Trombone}, {1, StringEnsemble}};
    p.Notes = {{0, 440, 0, 58, 100},    {480, 440, 0, 57, 100}, {960, 440, 0, 56, 100},
               {1440, 960, 0, 55, 104}, {0, 2400, 1, 48, 60},   {0, 2400, 1, 51, 60}};
    p.Controls.push_back({0, 1, TMidiControl::Controller, Volume, 80});
    p.Controls.push_back({1440, 0, TMidiControl::Controller, Modulation, 60});
    // The sag: from no bend down to one semitone (4096 below the centre, the default range
    // being two semitones) in eight steps over the last half second.
    for (int step = 1; step <= 8; ++step)
        p.Controls.push_back({static_cast<uint32_t>(1920 + 60 * (step - 1)), 0,
                              TMidiControl::PitchBend, 0,
                              static_cast<uint16_t>(8192 - 512 * step)});
    p.Controls.push_back({2760, 0, TMidiControl::PitchBend, 0, 8192});
    p.Controls.push_back({2760, 0, TMidiControl::Controller, Modulation, 0});
    p.EndTick = 2760;
    return p;
}

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cues <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const TMidiPiece pieces[] = {Reihe(), Level(), Verloren()}; // cues 1, 2, 3
    for (size_t n = 1; n <= 3; ++n) {
        const std::filesystem::path path = folder / CueFiles[n];
        TMidiPiece piece = pieces[n - 1];
        piece.Name = path.stem().string(); // the track is named after its file
        if (!Write(path, MidiFileBytes(piece))) {
            std::fprintf(stderr, "make_cues: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
