// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a standard MIDI file of format 0: one track holding every channel, built from notes
// with start and length instead of delta times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One note: on at Start, off Length ticks later.
struct TMidiNote {
    uint32_t Start = 0;
    uint32_t Length = 0;
    uint8_t Channel = 0; // 0..15; 9 is General MIDI's percussion channel
    uint8_t Key = 60;    // 60 is middle C
    uint8_t Velocity = 100;
};

// A channel message that is not a note: a controller change or a pitch bend.
struct TMidiControl {
    enum TKind { Controller, PitchBend };
    uint32_t At = 0;
    uint8_t Channel = 0;
    TKind Kind = Controller;
    uint8_t Number = 0; // the controller (7 volume, 10 pan, 1 modulation, ...)
    uint16_t Value = 0; // 0..127 for a controller, 0..16383 for a bend (8192 is none)
};

// A whole piece: its name, tempo, the General MIDI program of each channel it uses, and its
// notes. The track ends at EndTick, or at the last note's end if that is later.
struct TMidiPiece {
    std::string Name;
    uint16_t TicksPerQuarter = 480;
    uint32_t MicrosPerQuarter = 500000;                // 120 beats a minute
    std::vector<std::pair<uint8_t, uint8_t>> Programs; // (channel, program 0..127)
    std::vector<TMidiNote> Notes;
    std::vector<TMidiControl> Controls;
    uint32_t EndTick = 0;
};

// The bytes of the file: the MThd header (format 0, one track) and the MTrk chunk.
std::vector<uint8_t> MidiFileBytes(const TMidiPiece& piece);

// A variable-length quantity as MIDI files store delta times: seven bits a byte, high bit set
// on every byte but the last.
void AppendVariableLength(std::vector<uint8_t>& out, uint32_t value);
