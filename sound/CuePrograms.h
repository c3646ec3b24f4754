// Which instrument each MIDI channel of a cue starts with, read from the file's bytes, so that
// the player can load those instruments before the cue plays rather than while it plays.
#pragma once

#include <QByteArray>

#include <array>

// Per channel: the first program chosen on it, 0 (the General MIDI default; the drum kit on the
// percussion channel) where notes sound before any choice, -1 where the cue plays nothing.
// Anything after a break in the file is not read; a file that is no MIDI file gives all -1.
std::array<int, 16> CuePrograms(const QByteArray& midi);
