#!/usr/bin/env bash
# Builds the game when needed and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): the game needs a desktop session to open its window." >&2
    exit 1
fi
exec build/game/kavorn "$@"
