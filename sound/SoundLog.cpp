// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/SoundLog.h"

// Fatal is the least level on by default: a player hears nothing and the terminal shows nothing
// of a missing sound, as the game has it; the rule "kavorn.sound=true" switches every level on.
Q_LOGGING_CATEGORY(lcSound, "kavorn.sound", QtFatalMsg)
