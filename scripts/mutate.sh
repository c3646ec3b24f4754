#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plants the faults listed in scripts/mutations.txt into the sources, one at a time, builds the
# game and its tests in build-mutate/, runs the whole suite offscreen and puts the source back.
# A fault is caught when a test fails (or the suite does not finish); it survived when every test
# passes. A fault whose original text is no longer in its file (the code moved on) is "stale",
# and one whose text is there more than once is "ambiguous": neither counts as caught.
#
# Usage: scripts/mutate.sh [-j JOBS] [-R TEST_REGEX] [-f LIST] [FAULT_ID...]
#   -j JOBS        build and test jobs (default: 6)
#   -R TEST_REGEX  run only the tests that match (for a quick look while writing tests; the
#                  table then says so, and only a run of the whole suite counts)
#   -f LIST        the fault list (default: scripts/mutations.txt)
#   FAULT_ID...    plant only these faults
# Exit status: 0 when every planted fault was caught, 1 when one survived or was stale,
# ambiguous or did not build, 2 when it could not start.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

jobs=6
regex=""
list="scripts/mutations.txt"
while getopts "j:R:f:h" opt; do
    case "$opt" in
    j) jobs="$OPTARG" ;;
    R) regex="$OPTARG" ;;
    f) list="$OPTARG" ;;
    *) awk '/SPDX-License-Identifier/ { next } NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
wanted=("$@")

[ -f "$list" ] || { echo "mutate: no fault list $list" >&2; exit 2; }
if [ -n "$(git status --porcelain)" ]; then
    echo "mutate: the working tree has changes or new files; commit or stash them first" >&2
    git status --short >&2
    exit 2
fi

build="$root/build-mutate"
log="$build/mutate-logs"
touched=""

# Whatever happens (an error, Ctrl+C, a kill), the planted fault goes again.
restore() {
    if [ -n "$touched" ]; then
        git checkout --quiet -- "$touched" || true
        touched=""
    fi
}
on_exit() {
    local status=$?
    restore
    if ! git diff --quiet; then
        echo "mutate: the sources still differ from the last commit:" >&2
        git diff --stat >&2
        status=2
    fi
    exit "$status"
}
trap on_exit EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# ---- the fault list ----
# Blocks of four lines, blank lines and lines starting with '#' between them:
#   === ID | AREA | what a player would notice
#   file: path/in/the/repository
#   from: the original text, found exactly once in the file
#   to: its replacement
# In from: and to:, "\n" stands for a line break and "\\" for a backslash.
ids=() areas=() whats=() files=() froms=() tos=()
while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
    "=== "*)
        rest=${line#=== }
        ids+=("$(echo "${rest%%|*}" | xargs)")
        rest=${rest#*|}
        areas+=("$(echo "${rest%%|*}" | xargs)")
        whats+=("$(echo "${rest#*|}" | sed 's/^ *//')")
        files+=("") froms+=("") tos+=("")
        ;;
    "file: "*) files[${#files[@]} - 1]=${line#file: } ;;
    "from: "*) froms[${#froms[@]} - 1]=${line#from: } ;;
    "to: "*) tos[${#tos[@]} - 1]=${line#to: } ;;
    "to:") tos[${#tos[@]} - 1]="" ;;
    "" | "#"*) ;;
    *) echo "mutate: $list: cannot read the line: $line" >&2; exit 2 ;;
    esac
done <"$list"
for i in "${!ids[@]}"; do
    if [ -z "${files[$i]}" ] || [ -z "${froms[$i]}" ]; then
        echo "mutate: fault ${ids[$i]} lacks its file: or from: line" >&2
        exit 2
    fi
done
for id in "${wanted[@]}"; do
    printf '%s\n' "${ids[@]}" | grep -qxF -- "$id" || { echo "mutate: no fault $id in $list" >&2; exit 2; }
done
seen=$(printf '%s\n' "${ids[@]}" | sort | uniq -d)
[ -z "$seen" ] || { echo "mutate: fault ids used twice: $seen" >&2; exit 2; }

# Replaces the one occurrence of FROM by TO in FILE; 3 when FROM is not there, 4 when it is there
# more than once.
plant() {
    FROM="$2" TO="$3" perl -e '
        sub unescape { my $s = shift; $s =~ s/\\(\\|n)/$1 eq "n" ? "\n" : "\\"/ge; return $s; }
        my ($file) = @ARGV;
        my $from = unescape($ENV{FROM});
        my $to = unescape($ENV{TO});
        open(my $in, "<", $file) or exit 3;
        local $/; my $text = <$in>; close $in;
        my $at = index($text, $from);
        exit 3 if $at < 0;
        exit 4 if index($text, $from, $at + 1) >= 0;
        substr($text, $at, length $from) = $to;
        open(my $out, ">", $file) or exit 5;
        print $out $text; close $out or exit 5;
    ' "$1"
}

run_suite() {
    local args=(--test-dir "$build" -j"$jobs" --timeout 120 --stop-on-failure)
    [ -z "$regex" ] || args+=(-R "$regex")
    QT_QPA_PLATFORM=offscreen ctest "${args[@]}"
}

mkdir -p "$log"
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log/configure.txt"
echo "mutate: building the unchanged sources in build-mutate/ ..."
cmake --build "$build" -j"$jobs" >"$log/baseline-build.txt" 2>&1 ||
    { echo "mutate: the unchanged sources do not build (see $log/baseline-build.txt)" >&2; exit 2; }
echo "mutate: running the suite on the unchanged sources ..."
run_suite >"$log/baseline-test.txt" 2>&1 ||
    { echo "mutate: the suite fails without a fault (see $log/baseline-test.txt)" >&2; exit 2; }

results=() failing=()
caught=0 planted=0 problems=0
for i in "${!ids[@]}"; do
    id=${ids[$i]}
    if [ ${#wanted[@]} -gt 0 ] && ! printf '%s\n' "${wanted[@]}" | grep -qxF -- "$id"; then
        continue
    fi
    file=${files[$i]}
    status=0
    [ -f "$file" ] && touched=$file # restored even when a signal comes while it is written
    [ -f "$file" ] && { plant "$file" "${froms[$i]}" "${tos[$i]}" || status=$?; } || status=3
    case $status in
    0) ;;
    3) restore; results+=("stale") failing+=("original text not found") problems=$((problems + 1)); continue ;;
    4) restore; results+=("ambiguous") failing+=("original text found more than once") problems=$((problems + 1)); continue ;;
    *) echo "mutate: cannot write $file" >&2; exit 2 ;;
    esac
    printf 'mutate: %-28s ' "$id"
    if ! cmake --build "$build" -j"$jobs" >"$log/$id-build.txt" 2>&1; then
        restore
        echo "does not build"
        results+=("no build") failing+=("see $log/$id-build.txt") problems=$((problems + 1))
        continue
    fi
    planted=$((planted + 1))
    if run_suite >"$log/$id-test.txt" 2>&1; then
        echo "SURVIVED"
        results+=("SURVIVED") failing+=("")
        problems=$((problems + 1))
    else
        caught=$((caught + 1))
        first=$({ sed -n '/tests FAILED:/,$p' "$log/$id-test.txt" | grep -E '^[[:space:]]*[0-9]+ - ' |
            head -3 | sed -E 's/^[[:space:]]*[0-9]+ - //; s/[[:space:]]+# GetParam.*$//; s/ \(.*$//' |
            paste -sd ',' | sed 's/,/, /g'; } || true)
        echo "caught"
        results+=("caught") failing+=("${first:-the suite did not finish}")
    fi
    restore
done

# The table: one row a fault that was looked at.
echo
printf '| %-28s | %-18s | %-9s | %s |\n' "fault" "area" "result" "first failing tests"
printf '|%s|%s|%s|%s|\n' "------------------------------" "--------------------" "-----------" "------"
n=0
for i in "${!ids[@]}"; do
    id=${ids[$i]}
    if [ ${#wanted[@]} -gt 0 ] && ! printf '%s\n' "${wanted[@]}" | grep -qxF -- "$id"; then
        continue
    fi
    printf '| %-28s | %-18s | %-9s | %s |\n' "$id" "${areas[$i]}" "${results[$n]}" "${failing[$n]}"
    n=$((n + 1))
done
echo
[ -z "$regex" ] || echo "(only the tests matching '$regex' ran)"
echo "caught $caught / planted $planted ($((n - planted)) not planted)"
[ "$problems" -eq 0 ] || exit 1
