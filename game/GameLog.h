// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own logs, for a maintainer: what a player is not shown, or shown without the
// reason. Quiet unless switched on: QT_LOGGING_RULES="kavorn.*=true" (or one of them by name).
#pragma once

#include "storage/SafeFile.h"

#include <QLoggingCategory>

// The player's files: a settings, highscore or DOS file that could not be read or written, and
// why.
Q_DECLARE_LOGGING_CATEGORY(lcFiles)
// The single-instance check: the data folder's lock, the socket, a hand-over to the first game.
Q_DECLARE_LOGGING_CATEGORY(lcInstance)

// The reason a read of the player's files gives, in words for the log.
const char* ReadStatusText(SafeFile::ReadStatus status);
