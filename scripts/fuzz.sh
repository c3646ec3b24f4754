#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes every reader of outside bytes (the settings file, the DOS settings file, the highscore
# file, the sound cues) with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/fuzz.sh [seconds-per-target | --inputs count-per-target] [target...]
#   scripts/fuzz.sh 600                      each target for 600 s (default 60)
#   scripts/fuzz.sh --inputs 10000000        each target until it has run ten million inputs
#   scripts/fuzz.sh 60 settings_file         only the named targets (settings_file, dos_config,
#                                            highscore_file, cue_file)
#   FUZZ_JOBS=1 scripts/fuzz.sh ...          one process per target (default: one per core)
# Builds with clang into build-fuzz/ (scripts/deps.sh installs clang and its runtime from
# Debian when they are missing, with the game's own packages), seeds each target from
# fuzz/make_seeds, runs each on its corpus in build-fuzz/fuzz/corpus/, and prints the
# executions each reached and its rate. A finding stops
# the run; the input that caused it lies in build-fuzz/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/fuzz.sh [seconds-per-target | --inputs count-per-target] [target...]"
# Every core fuzzes: the processes of a target share its corpus and the inputs to run.
jobs=${FUZZ_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_JOBS must be a number of processes" >&2; exit 2; }
limit=(-max_total_time=60)
what="60s"
if [ "${1:-}" = "--inputs" ]; then
    [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }
    limit=(-runs="$(((${2} + jobs - 1) / jobs))")
    what="$2 inputs"
    shift 2
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    limit=(-max_total_time="$1")
    what="${1}s"
    shift
fi
# Processes that share a corpus look for each other's finds every half minute; one alone never
# needs to read its corpus again.
reload=0
[ "$jobs" -eq 1 ] || reload=30
chosen=("$@")

bash scripts/deps.sh clang libclang-rt-14-dev

build="build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
[ -f "$build/CMakeCache.txt" ] ||
    CC=clang CXX=clang++ cmake -S . -B "$build" -DKAVORN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="$flags"
cmake --build "$build" -j"$(nproc)"

# The scratch files of the targets go to memory where there is a tmpfs.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# A freed block stays poisoned while 32 MB of later frees pass: each input allocates far less
# (its bytes are at most 4 KB), and nothing outlives an input, so a use after free is still
# caught, and the run is spared the fresh pages that a 256 MB quarantine keeps touching.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

dir="$build/fuzz"
mkdir -p "$dir/findings" "$dir/logs"
# target, seeds, longest input, extra options
targets=(
    "settings_file settings 1024 -dict=fuzz/settings.dict"
    "dos_config dos 256 "
    "highscore_file highscore 2048 "
    "cue_file cues 4096 "
)
summary=()
status=0
for name in "${chosen[@]}"; do
    printf '%s\n' "${targets[@]}" | grep -q "^$name " || { echo "no target $name; $usage" >&2; exit 2; }
done
for row in "${targets[@]}"; do
    read -r name seeds max_len extra <<<"$row"
    [ ${#chosen[@]} -eq 0 ] || [[ " ${chosen[*]} " == *" $name "* ]] || continue
    corpus="$dir/corpus/$name"
    mkdir -p "$corpus"
    echo "== fuzz_$name for $what in $jobs process(es)"
    start=$SECONDS
    declare -A logOf=()
    for ((job = 1; job <= jobs; job++)); do
        log="$dir/logs/$name.$job.log"
        # shellcheck disable=SC2086 # extra holds whole options
        "$dir/fuzz_$name" "${limit[@]}" -reload="$reload" -max_len="$max_len" -print_final_stats=1 \
            -artifact_prefix="$dir/findings/$name-" $extra "$corpus" "$dir/seeds/$seeds" >"$log" 2>&1 &
        logOf[$!]=$log
    done
    # A finding in one process stops the others.
    finding=""
    for ((job = 1; job <= jobs; job++)); do
        if ! wait -n -p ended; then
            [ -n "$finding" ] || finding=${logOf[$ended]}
            kill "${!logOf[@]}" 2>/dev/null || true
        fi
    done
    if [ -n "$finding" ]; then
        status=1
        tail -n 60 "$finding" >&2
        summary+=("fuzz_$name: FINDING (see $finding and $dir/findings/)")
        continue
    fi
    logs=("${logOf[@]}")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "${logs[@]}" | awk '{n += $1} END {print n}')
    rate=$((runs / (SECONDS - start > 0 ? SECONDS - start : 1)))
    cov=$(grep -ho 'cov: [0-9]*' "${logs[@]}" | sort -t' ' -k2 -n | tail -n1)
    summary+=("fuzz_$name: $runs executions ($rate/s), $cov, $(find "$corpus" -type f | wc -l) corpus inputs, no finding")
done
echo
printf '%s\n' "${summary[@]}"
exit "$status"
