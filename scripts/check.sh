#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game and every test with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-check/ and runs the whole suite headless. Any finding of a sanitizer fails the test it
# happens in, and so the run.
# Usage: scripts/check.sh [ctest arguments...]   (for example -R Highscore)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

build="build-check"
flags="-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DKAVORN_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
