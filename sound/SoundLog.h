// SPDX-License-Identifier: GPL-3.0-or-later
// The sound's own log, for a maintainer: the sound module and where it was looked for, the
// soundfont search, the audio output, FluidSynth's messages, cues that cannot be played. Quiet
// unless switched on: QT_LOGGING_RULES="kavorn.sound=true".
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSound)
