#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Undoes an install from source (`cmake --install <build-folder>`): removes the files that the
# install listed in <build-folder>/install_manifest.txt, then each folder that the install made,
# as <build-folder>/install_folders.txt records them, once it is empty. A folder that was there
# before the install, or that holds anything else now, stays. Running it again changes nothing.
# It never touches a player's data folder (~/.local/share/3dkavorn).
# Usage: scripts/uninstall.sh <build-folder>     (with sudo for an install into /usr/local)
set -euo pipefail

build=${1:?usage: scripts/uninstall.sh <build-folder>}
manifest="$build/install_manifest.txt"
record="$build/install_folders.txt"
[ -f "$manifest" ] || { echo "No $manifest: nothing was installed from $build." >&2; exit 1; }
[ -f "$record" ] || {
    echo "No $record: this build folder does not know which folders its install made." >&2
    echo "Install from it once more (the same cmake --install line), then undo." >&2
    exit 1
}

prefix=$(head -n1 "$record")
[[ "$prefix" == /* ]] || { echo "$record names no absolute prefix: '$prefix'" >&2; exit 1; }
prefix=${prefix%/}
# Only a file below the prefix is removed; a folder may also be the prefix or one above it,
# when the install made it.
plain() { [[ "$1" == /* && "$1" != *"/../"* && "$1" != *"/.." && "$1" != *"/./"* ]]; }
below_prefix() { plain "$1" && [[ "$1" == "$prefix"/?* ]]; }
on_prefix_path() { plain "$1" && [[ "$1" == "$prefix"/?* || "$1" == "$prefix" || "$prefix" == "$1"/* ]]; }

removed=0 gone=0 kept=()
while IFS= read -r file || [ -n "$file" ]; do
    [ -n "$file" ] || continue
    below_prefix "$file" || { kept+=("$file (not below $prefix)"); continue; }
    if [ -L "$file" ] || [ -f "$file" ]; then
        rm -f -- "${file:?}"
        removed=$((removed + 1))
    elif [ -e "$file" ]; then
        kept+=("$file (not a file)")
    else
        gone=$((gone + 1))
    fi
done <"$manifest"

# The deepest folders first, so that a folder is empty by the time its turn comes.
folders=0
while IFS= read -r dir; do
    [ -n "$dir" ] || continue
    on_prefix_path "$dir" || { kept+=("$dir (not on the path of $prefix)"); continue; }
    if [ -d "$dir" ] && [ ! -L "$dir" ]; then
        if [ -z "$(ls -A -- "$dir")" ]; then
            rmdir -- "${dir:?}"
            folders=$((folders + 1))
        else
            kept+=("$dir (holds other files)")
        fi
    fi
done < <(tail -n +2 "$record" | awk -F/ '{ print NF "\t" $0 }' | sort -t$'\t' -k1,1nr | cut -f2-)

already=""
[ "$gone" -eq 0 ] || already=" ($gone listed files were gone already)"
echo "Removed $removed files and $folders folders of the install into ${prefix:-/}$already."
for k in "${kept[@]}"; do echo "Kept $k"; done
