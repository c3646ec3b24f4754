// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a sound cue: its bytes from the file the game found, and which instrument each MIDI
// channel starts with, so that the player can load those instruments before the cue plays
// rather than while it plays. Plain C++, so that the reader is fuzzed like the other readers of
// outside bytes.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The largest cue the player takes. Our cues are a few hundred bytes; a far larger file is
// none of ours, and FluidSynth would parse it on the audio thread.
inline constexpr size_t LargestCue = size_t{1} << 20;

// The bytes of the cue at `path` (a link is followed) when it is a regular file of at most
// LargestCue bytes that begins as a MIDI file ("MThd"); nothing otherwise. A pipe, a device or
// a folder of that name is never read from, so nothing waits on it.
std::optional<std::string> ReadCueFile(const std::filesystem::path& path);

// Per channel: the first program chosen on it, 0 (the General MIDI default; the drum kit on the
// percussion channel) where notes sound before any choice, -1 where the cue plays nothing.
// Anything after a break in the file is not read; a file that is no MIDI file gives all -1.
std::array<int, 16> CuePrograms(std::string_view midi);
