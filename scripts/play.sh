#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game when needed and starts it. The game looks its sound cues up in the folder it
# is started from, and the build puts them beside the program, so it starts in build/game.
set -euo pipefail
# Without a display there is no window to open: say so before installing or building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): the game needs a desktop session to open its window." >&2
    exit 1
fi
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build/game
exec ./kavorn "$@"
