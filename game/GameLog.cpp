// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameLog.h"

// Fatal is the least level on by default, so that a normal run prints nothing; the rules of
// QT_LOGGING_RULES switch every level on.
Q_LOGGING_CATEGORY(lcFiles, "kavorn.files", QtFatalMsg)
Q_LOGGING_CATEGORY(lcInstance, "kavorn.instance", QtFatalMsg)

const char* ReadStatusText(SafeFile::ReadStatus status) {
    switch (status) {
    case SafeFile::ReadStatus::Read: return "read";
    case SafeFile::ReadStatus::Missing: return "no such file";
    case SafeFile::ReadStatus::NotRegular: return "no regular file";
    case SafeFile::ReadStatus::TooLarge: return "too large";
    case SafeFile::ReadStatus::Unreadable: return "cannot be read";
    }
    return "?";
}
