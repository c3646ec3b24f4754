// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiWriter.h"

#include <algorithm>
#include <tuple>

namespace {

// One timed message before the delta times are worked out. Order decides ties: at the same
// tick, controls come before note-offs, and note-offs before note-ons, so that a repeated key
// is released before it is struck again.
struct TEvent {
    // Ticks from the start of the piece; MidiFileBytes turns them into deltas after sorting.
    uint32_t At;
    // Rank within a tick: 0 meta, 1 program, 2 controller or bend, 3 note-off, 4 note-on.
    int Order;
    std::vector<uint8_t> Bytes;
};

// Writes the lowest bytes of value, highest first, and drops any bits above them: 500000 in three
// bytes gives 07 A1 20.
void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendMeta(std::vector<TEvent>& events, uint32_t at, uint8_t type,
                const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes{0xFF, type};
    AppendVariableLength(bytes, static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    events.push_back({at, 0, bytes});
}

// Gathers the messages by kind, with absolute ticks, and leaves their order in time to the sort at
// the end.
std::vector<TEvent> Events(const TMidiPiece& piece) {
    std::vector<TEvent> events;
    AppendMeta(events, 0, 0x03, std::vector<uint8_t>(piece.Name.begin(), piece.Name.end()));
    std::vector<uint8_t> tempo;
    AppendBigEndian(tempo, piece.MicrosPerQuarter, 3);
    AppendMeta(events, 0, 0x51, tempo);
    // Rank 1 puts the programs ahead of controls and notes at tick 0, so the first note already
    // sounds with its instrument. The program is written unmasked and must be 0..127.
    for (const auto& [channel, program] : piece.Programs)
        events.push_back({0, 1, {static_cast<uint8_t>(0xC0 | (channel & 0x0F)), program}});
    for (const TMidiControl& c : piece.Controls) {
        const uint8_t ch = c.Channel & 0x0F;
        // A bend sends its low seven bits first: 8192 becomes 00 40.
        if (c.Kind == TMidiControl::PitchBend)
            events.push_back(
                {c.At,
                 2,
                 {static_cast<uint8_t>(0xE0 | ch), static_cast<uint8_t>(c.Value & 0x7F),
                  static_cast<uint8_t>((c.Value >> 7) & 0x7F)}});
        else
            events.push_back(
                {c.At,
                 2,
                 {static_cast<uint8_t>(0xB0 | ch), static_cast<uint8_t>(c.Number & 0x7F),
                  static_cast<uint8_t>(c.Value & 0x7F)}});
    }
    for (const TMidiNote& n : piece.Notes) {
        const uint8_t ch = n.Channel & 0x0F;
        events.push_back({n.Start,
                          4,
                          {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(n.Key & 0x7F),
                           static_cast<uint8_t>(n.Velocity & 0x7F)}});
        // A note-off as note-on with velocity 0, the form most files use.
        events.push_back(
            {n.Start + n.Length,
             3,
             {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(n.Key & 0x7F), 0}});
    }
    // Stable, so messages with equal tick and rank keep the order they were added in: controls at
    // one tick stay as the piece lists them.
    std::stable_sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) {
        return std::tie(a.At, a.Order) < std::tie(b.At, b.Order);
    });
    return events;
}

} // namespace

// Collects seven-bit groups lowest first, then writes them in reverse: 480 splits into 60 and 03
// and goes out as 83 60.
void AppendVariableLength(std::vector<uint8_t>& out, uint32_t value) {
    value &= 0x0FFFFFFF; // the largest value the format can hold
    uint8_t groups[4];
    int count = 0;
    // Runs at least once, so zero still yields one byte. The mask leaves 28 bits, which fit the
    // four groups.
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

std::vector<uint8_t> MidiFileBytes(const TMidiPiece& piece) {
    std::vector<uint8_t> track;
    uint32_t now = 0;
    for (const TEvent& e : Events(piece)) {
        // The events are sorted by tick, so this difference cannot wrap below zero.
        AppendVariableLength(track, e.At - now);
        now = e.At;
        track.insert(track.end(), e.Bytes.begin(), e.Bytes.end());
    }
    // With EndTick before the last event the delta is 0 instead of a wrapped difference.
    AppendVariableLength(track, std::max(piece.EndTick, now) - now);
    track.insert(track.end(), {0xFF, 0x2F, 0x00}); // end of track

    std::vector<uint8_t> file{'M', 'T', 'h', 'd'};
    // The header's length: three two-byte fields follow.
    AppendBigEndian(file, 6, 4);
    AppendBigEndian(file, 0, 2); // format 0
    AppendBigEndian(file, 1, 2); // one track
    // Must stay below 32768: a set top bit would mean SMPTE time instead of ticks per quarter.
    AppendBigEndian(file, piece.TicksPerQuarter, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    // The chunk's length precedes its data, which is why the track is built in its own buffer
    // first.
    AppendBigEndian(file, static_cast<uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}
