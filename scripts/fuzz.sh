#!/usr/bin/env bash
# Fuzzes every reader of outside bytes (the settings file, the DOS settings file, the highscore
# file) with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/fuzz.sh [seconds-per-target | --inputs count-per-target] [target...]
#   scripts/fuzz.sh 600                      each target for 600 s (default 60)
#   scripts/fuzz.sh --inputs 10000000        each target until it has run ten million inputs
#   scripts/fuzz.sh 60 settings_file         only the named targets (settings_file, dos_config,
#                                            highscore_file)
# Builds with clang into build-fuzz/ (scripts/deps.sh installs clang and its runtime from
# Debian when they are missing, with the game's own packages), seeds each target from
# fuzz/make_seeds, runs each on its corpus in build-fuzz/fuzz/corpus/, and prints the
# executions each reached and its rate. A finding stops
# the run; the input that caused it lies in build-fuzz/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/fuzz.sh [seconds-per-target | --inputs count-per-target] [target...]"
limit=(-max_total_time=60)
what="60s"
if [ "${1:-}" = "--inputs" ]; then
    [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }
    limit=(-runs="$2")
    what="$2 inputs"
    shift 2
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    limit=(-max_total_time="$1")
    what="${1}s"
    shift
fi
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
# (its bytes are at most 2 KB), and nothing outlives an input, so a use after free is still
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
    log="$dir/logs/$name.log"
    echo "== fuzz_$name for $what"
    # shellcheck disable=SC2086 # extra holds whole options
    if ! "$dir/fuzz_$name" "${limit[@]}" -max_len="$max_len" -print_final_stats=1 \
        -artifact_prefix="$dir/findings/$name-" $extra "$corpus" "$dir/seeds/$seeds" >"$log" 2>&1; then
        status=1
        tail -n 60 "$log" >&2
        summary+=("fuzz_$name: FINDING (see $log and $dir/findings/)")
        continue
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n1)
    summary+=("fuzz_$name: ${runs:-?} executions (${rate:-?}/s), $cov, $(find "$corpus" -type f | wc -l) corpus inputs, no finding")
done
echo
printf '%s\n' "${summary[@]}"
exit "$status"
