#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a built tree into a temporary prefix (with a blank in its name) and checks what a
# desktop needs of it: the desktop entry and the AppStream metadata validate, the icons are
# there at their sizes, the cues are there, the copyright, changelog and manual pages are there
# and name the release of the metadata, and the installed program starts offscreen from the
# entry's working folder and keeps running until it is stopped. Then the undo (scripts/uninstall.sh), after a
# second install over the first, must leave the prefix as it found it: the folders that were
# there before, and the files that other programs put beside the game's, stay; nothing else does.
# Usage: tests/install/check_install.sh <build-folder>
# Exit status 77 (skipped) when the validators are missing.
set -euo pipefail

build=$(cd "${1:?usage: check_install.sh <build-folder>}" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
icon_sizes=(16 22 24 32 48 64 128 256)
cues=(Reihe.mid Level.mid Verloren.mid)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The validators come with scripts/deps.sh; without them there is nothing to check against.
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null ||
        { echo "SKIP: $tool is missing (scripts/deps.sh installs it)" >&2; exit 77; }
done

tmp=$(mktemp -d)
pid=
# An install writes its manifest and its record of folders into the build folder: the ones of an
# install that was made from this build folder are put back afterwards.
install_files=(install_manifest.txt install_folders.txt)
mkdir "$tmp/saved"
for file in "${install_files[@]}"; do
    if [ -f "$build/$file" ]; then cp -p "$build/$file" "$tmp/saved/"; fi
done
cleanup() {
    if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
    for file in "${install_files[@]}"; do
        if [ -f "$tmp/saved/$file" ]; then
            cp -p "$tmp/saved/$file" "$build/"
        else
            rm -f "${build:?}/$file"
        fi
    done
    rm -rf "${tmp:?}"
}
trap cleanup EXIT

# The prefix holds what a system has before the game comes: an empty folder of its own
# (as /usr/local/games is on Debian) and another program's icon in a folder the game shares.
prefix="$tmp/install prefix"
mkdir -p "$prefix/games" "$prefix/share/icons/hicolor/48x48/apps"
echo other >"$prefix/share/icons/hicolor/48x48/apps/other.png"
tree() { (cd "$1" && find . -mindepth 1 | LC_ALL=C sort); }
before=$(tree "$prefix")
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" ||
    { cat "$tmp/install.log" >&2; fail "cmake --install"; }

# The desktop entry.
entries=("$prefix"/share/applications/*.desktop)
if [ ${#entries[@]} -ne 1 ] || [ ! -f "${entries[0]}" ]; then
    fail "not one desktop entry: ${entries[*]}"
fi
entry=${entries[0]}
id=$(basename "$entry" .desktop)
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
if grep -qiE "error|warning" <<<"$report"; then fail "desktop-file-validate: $report"; fi
[ -z "$report" ] || echo "desktop-file-validate hints: $report"

value() { sed -n "s/^$1=//p" "$entry" | head -n1; }
[ "$(value Name)" = "3D-Kavorn" ] || fail "Name is '$(value Name)'"
grep -qE '^Categories=(.*;)?Game;' "$entry" || fail "no category Game"
workdir=$(value Path)
[ "$workdir" = "$prefix/share/3dkavorn" ] || fail "Path is '$workdir', not the cue folder"
exec_line=$(value Exec)
program=${exec_line#\"}
program=${program%\"}
[ "$program" = "$prefix/games/kavorn" ] || fail "Exec is '$exec_line'"
[ -x "$program" ] || fail "$program is not executable"
# The sound module, which the program loads from its prefix's library folder; the program
# itself links no audio library.
module="$prefix/lib/games/3dkavorn/kavorn-fluidsynth.so"
[ -f "$module" ] || fail "no sound module $module"
if readelf -d "$program" | grep -q 'NEEDED.*fluidsynth'; then fail "$program links FluidSynth"; fi
# The pad module beside it; the program links nothing of SDL either.
[ -f "$prefix/lib/games/3dkavorn/kavorn-sdl-pad.so" ] || fail "no pad module"
if readelf -d "$program" | grep -q 'NEEDED.*SDL'; then fail "$program links SDL"; fi
icon=$(value Icon)
[ "$icon" = "$id" ] || fail "Icon is '$icon', not '$id'"

# The AppStream metadata, offline.
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no $metainfo"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"

# The icons: PNG files whose header gives their size.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in "${icon_sizes[@]}"; do
    file="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ -f "$file" ] || fail "no icon $file"
    [ "$(head -c8 "$file" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$file is no PNG"
    [ "$(png_size "$file")" = "${size}x${size}" ] || fail "$file is $(png_size "$file")"
done

# The cues: standard MIDI files in the working folder.
for cue in "${cues[@]}"; do
    [ "$(head -c4 "$workdir/$cue" 2>/dev/null)" = "MThd" ] || fail "no MIDI file $workdir/$cue"
done

# The documents: the licence as packaged, and the changelog and manual pages, compressed,
# speaking of the release that the metadata names.
read -r version date < <(sed -nE 's/.*<release version="([^"]+)" date="([^"]+)".*/\1 \2/p' "$metainfo")
[ -n "$date" ] || fail "the metadata names no release"
doc="$prefix/share/doc/3dkavorn"
cmp -s "$doc/copyright" "$src/packaging/copyright" || fail "$doc/copyright is not packaging/copyright"
changelog=$(gzip -dc "$doc/changelog.gz") || fail "no changelog $doc/changelog.gz"
[[ "$(head -n1 <<<"$changelog")" == "3dkavorn ($version) "* ]] ||
    fail "the changelog's latest entry is not version $version: $(head -n1 <<<"$changelog")"
signed=$(grep -m1 '^ -- ' <<<"$changelog") || fail "the changelog's latest entry is not signed"
[ "$(date -u -d "${signed##*>  }" +%F)" = "$date" ] ||
    fail "the changelog's latest entry is not of $date: $signed"
for page in man/man6/kavorn.6.gz man/de/man6/kavorn.6.gz; do
    title=$(gzip -dc "$prefix/share/$page" | head -n1) || fail "no manual page $prefix/share/$page"
    [[ "$title" == ".TH KAVORN 6 $date \"3D-Kavorn $version\" "* ]] || fail "$page: $title"
done

# The program, started as the desktop starts it: in the entry's working folder. It is a
# single instance per data folder and shows a window on closing, so it gets a home and runtime
# folder of its own, and is stopped by signals.
mkdir -p "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"
(
    cd "$workdir"
    unset DISPLAY WAYLAND_DISPLAY
    export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/home/data"
    export XDG_CONFIG_HOME="$tmp/home/config" QT_QPA_PLATFORM=offscreen
    exec "$program"
) >"$tmp/program.log" 2>&1 &
pid=$!
# It is running once it holds its data folder against a second start; then it must stay up a
# moment.
data="$tmp/home/data/3dkavorn"
holds() { [ -d "$data" ] && ! flock -n "$data" true; }
for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    holds && break
    sleep 0.1
done
holds || {
    cat "$tmp/program.log" >&2
    fail "the program did not come up"
}
sleep 2
kill -0 "$pid" 2>/dev/null || {
    status=0
    wait "$pid" || status=$?
    cat "$tmp/program.log" >&2
    fail "the program ended by itself with status $status"
}
# A signal ends it as its close box does, with the About window waiting for a key; a second
# signal ends it at once.
kill -TERM "$pid"
kill -HUP "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { cat "$tmp/program.log" >&2; fail "the program ended with $status on TERM and HUP"; }


# The undo. A second install over the first must not forget the folders the first made, and a
# file that another program put into a folder of the game's after the install keeps its folder.
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" ||
    { cat "$tmp/install.log" >&2; fail "the second cmake --install"; }
installed=$(tree "$prefix")
echo other >"$prefix/share/applications/other.desktop"
undo() {
    bash "$src/scripts/uninstall.sh" "$build" >"$tmp/undo.log" 2>&1 ||
        { cat "$tmp/undo.log" >&2; fail "uninstall.sh"; }
}
undo
expected=$(printf '%s\n' "$before" ./share ./share/applications ./share/applications/other.desktop |
    LC_ALL=C sort -u)
left=$(tree "$prefix")
[ "$left" = "$expected" ] ||
    fail "the undo left [$(comm -13 <(echo "$expected") <(echo "$left") | tr '\n' ' ')]" \
        "and removed [$(comm -23 <(echo "$expected") <(echo "$left") | tr '\n' ' ')]"
grep -qF "Kept $prefix/share/applications (holds other files)" "$tmp/undo.log" ||
    fail "the undo does not tell the folder it kept: $(cat "$tmp/undo.log")"
# Its count: every file of the install, and every folder it made.
files=$(grep -c "" "$build/install_manifest.txt")
made=$(comm -13 <(echo "$before") <(echo "$installed") | wc -l)
grep -q "^Removed $files files and $((made - files - 1)) folders " "$tmp/undo.log" ||
    fail "the undo did not count $files files and $((made - files - 1)) folders: $(cat "$tmp/undo.log")"
# A second undo finds nothing left to do.
undo
[ "$(tree "$prefix")" = "$expected" ] || fail "the second undo changed the prefix"
grep -qF "Removed 0 files and 0 folders of the install into $prefix ($files listed files were gone already)." \
    "$tmp/undo.log" || fail "the second undo: $(cat "$tmp/undo.log")"

# An install into a prefix that did not exist made the prefix too: the undo removes it, but
# nothing above it.
mkdir "$tmp/above"
cmake --install "$build" --prefix "$tmp/above/new/prefix" >"$tmp/install.log" ||
    { cat "$tmp/install.log" >&2; fail "cmake --install into a new prefix"; }
undo
[ -d "$tmp/above" ] || fail "the undo removed a folder above the prefix"
[ -z "$(tree "$tmp/above")" ] || fail "the undo of an install into a new prefix left $(tree "$tmp/above")"

echo "installed tree OK: $id $version, ${#icon_sizes[@]} icons, ${#cues[@]} cues, started in $workdir; undone"
