// SPDX-License-Identifier: GPL-3.0-or-later
// The files of the three sound cues, by cue number 1 to 3 (there is no cue 0): bare names,
// looked up in the folders CueFolders lists (storage/DataFolder.h), the working folder first.
#pragma once

#include <array>
#include <string>

inline const std::array<std::string, 4> CueFiles = {"", "Reihe.mid", "Level.mid", "Verloren.mid"};
