// SPDX-License-Identifier: GPL-3.0-or-later
// A strict reader of standard MIDI files for the tests: it takes a file apart event by event
// and names the first thing that is not as the format says.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

// Parses a MIDI file held in memory into a flat list of events, checking its structure on the way.
// ReadMidiFile checks the fourteen-byte header, then walks the track chunks with one cursor and
// appends a TMidiEvent for each event to the TMidiFileContents it returns. The first fault sets
// Error and ends the reading, so callers look at Error first: Events may then hold only what came
// before the fault.
struct TMidiEvent {
    uint32_t Tick = 0;  // absolute, from the start of the track
    uint8_t Status = 0; // 0x80..0xEF for channel messages, 0xFF for meta events
    uint8_t Data1 = 0;  // key, controller or program; the meta type for meta events
    uint8_t Data2 = 0;  // velocity or value
    // The payload of a meta or system exclusive event; empty for channel messages.
    std::vector<uint8_t> Meta;

    int Channel() const { return Status & 0x0F; }
    int Kind() const { return Status & 0xF0; }
    // A note-on with velocity 0 counts as a release, so 0x90 0x3C 0x00 is a note-off.
    bool IsNoteOn() const { return Kind() == 0x90 && Data2 > 0; }
    bool IsNoteOff() const { return Kind() == 0x80 || (Kind() == 0x90 && Data2 == 0); }
};

struct TMidiFileContents {
    std::string Error; // empty when the file is sound
    int Format = -1;
    int Tracks = 0;
    int TicksPerQuarter = 0;
    std::vector<TMidiEvent> Events; // every track's, one after the other
};

inline TMidiFileContents ReadMidiFile(const QByteArray& file) {
    TMidiFileContents c;
    const auto* b = reinterpret_cast<const uint8_t*>(file.constData());
    const size_t size = static_cast<size_t>(file.size());
    // Reads n bytes, most significant first: 0x01 0xE0 gives 480. It checks no bounds, so callers
    // compare with the size beforehand.
    const auto big = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
        return v;
    };
    if (size < 14 || file.left(4) != "MThd" || big(4, 4) != 6) {
        c.Error = "no MThd header of six bytes";
        return c;
    }
    c.Format = static_cast<int>(big(8, 2));
    c.Tracks = static_cast<int>(big(10, 2));
    c.TicksPerQuarter = static_cast<int>(big(12, 2));
    // A set top bit marks SMPTE time division, which has no ticks per quarter; zero would break
    // later divisions by this value.
    if (c.TicksPerQuarter == 0 || (c.TicksPerQuarter & 0x8000)) {
        c.Error = "division is not in ticks per quarter";
        return c;
    }
    size_t at = 14;
    for (int t = 0; t < c.Tracks; ++t) {
        if (at + 8 > size || file.mid(static_cast<qsizetype>(at), 4) != "MTrk") {
            c.Error = "track " + std::to_string(t) + " missing";
            return c;
        }
        const size_t end = at + 8 + big(at + 4, 4);
        if (end > size) {
            c.Error = "track " + std::to_string(t) + " runs past the file";
            return c;
        }
        at += 8;
        // Time starts again at 0 in each track, so with several tracks Events is not in tick order
        // overall.
        uint32_t tick = 0;
        uint8_t running = 0;
        bool ended = false;
        // Seven bits a byte, high bit set on all but the last: 0x81 0x48 gives 200. Fails at the
        // track's end or when a fourth byte still asks for more.
        const auto varlen = [&](uint32_t& v) {
            v = 0;
            for (int i = 0; i < 4; ++i) {
                if (at >= end) return false;
                const uint8_t byte = b[at++];
                v = (v << 7) | (byte & 0x7F);
                if (!(byte & 0x80)) return true;
            }
            return false;
        };
        while (at < end && !ended) {
            uint32_t delta = 0;
            if (!varlen(delta)) {
                c.Error = "bad delta time";
                return c;
            }
            tick += delta;
            TMidiEvent e;
            e.Tick = tick;
            if (at >= end) break;
            // Only looked at here: under running status this byte is already the first data byte
            // and must stay unread.
            uint8_t status = b[at];
            if (status & 0x80) {
                ++at;
            } else if (running) {
                status = running;
            } else {
                c.Error = "data byte without a status";
                return c;
            }
            e.Status = status;
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                if (status == 0xFF) {
                    if (at >= end) break;
                    e.Data1 = b[at++];
                }
                uint32_t length = 0;
                if (!varlen(length) || at + length > end) {
                    c.Error = "meta or system event runs past its track";
                    return c;
                }
                e.Meta.assign(b + at, b + at + length);
                at += length;
                ended = status == 0xFF && e.Data1 == 0x2F;
            } else {
                running = status;
                const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                // Leaving the loop with `ended` still false lets the check after it report the
                // cut-off event.
                if (at + static_cast<size_t>(dataBytes) > end) break;
                e.Data1 = b[at++];
                if (dataBytes == 2) e.Data2 = b[at++];
                if ((e.Data1 | e.Data2) & 0x80) {
                    c.Error = "data byte with its high bit set";
                    return c;
                }
            }
            c.Events.push_back(e);
        }
        // Bytes left in the chunk after the end-of-track event are refused too.
        if (!ended || at != end) {
            c.Error = "track " + std::to_string(t) + " does not close with its end-of-track event";
            return c;
        }
    }
    if (at != size) c.Error = "bytes after the last track";
    return c;
}
