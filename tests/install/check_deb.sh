#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb from a built tree into a temporary folder and checks it as Debian would: the
# package's fields, that its files sit under /usr with the desktop entry naming them there, that
# its changelog speaks of the package's version, and that lintian finds no error and no warning.
# Usage: tests/install/check_deb.sh <build-folder>
# Exit status 77 (skipped) when the package tools are missing.
set -euo pipefail

build=$(cd "${1:?usage: check_deb.sh <build-folder>}" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# cpack needs dpkg-shlibdeps and file for the library dependencies; the tools come with
# scripts/deps.sh.
for tool in cpack dpkg-deb dpkg-shlibdeps file lintian; do
    command -v "$tool" >/dev/null ||
        { echo "SKIP: $tool is missing (scripts/deps.sh installs it)" >&2; exit 77; }
done

tmp=$(mktemp -d)
# cpack installs from the build folder, which writes its install_manifest.txt: the one of an
# install made from this build folder is put back afterwards.
if [ -f "$build/install_manifest.txt" ]; then cp -p "$build/install_manifest.txt" "$tmp/"; fi
cleanup() {
    if [ -f "$tmp/install_manifest.txt" ]; then
        cp -p "$tmp/install_manifest.txt" "$build/"
    else
        rm -f "${build:?}/install_manifest.txt"
    fi
    rm -rf "${tmp:?}"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log" >&2; fail "cpack"; }
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package: ${debs[*]}"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
package=$(field Package)
version=$(field Version)
[ "$package" = 3dkavorn ] || fail "Package is '$package'"
[ "$(basename "$deb")" = "${package}_${version}_$(field Architecture).deb" ] ||
    fail "the file is named $(basename "$deb")"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "Maintainer is '$(field Maintainer)', not Name <address>"
# The library dependencies come from the program's links, the rest from the build's list.
for dependency in libc6 libqt6widgets6 libfluidsynth3 libsdl2-2.0-0 fonts-liberation2 qt6-translations-l10n; do
    [[ ", $(field Depends)," =~ [\ ,]$dependency[\ ,] ]] ||
        fail "Depends lacks $dependency: $(field Depends)"
done

# The files, under /usr.
dpkg-deb -x "$deb" "$tmp/root"
usr="$tmp/root/usr"
doc="$usr/share/doc/$package"
for file in games/kavorn share/doc/$package/copyright share/doc/$package/changelog.gz \
    share/man/man6/kavorn.6.gz share/man/de/man6/kavorn.6.gz share/3dkavorn/Reihe.mid; do
    [ -f "$usr/$file" ] || fail "the package has no /usr/$file"
done
unexpected=$(cd "$tmp/root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$unexpected" ] || fail "files outside /usr: $unexpected"
cmp -s "$doc/copyright" "$src/packaging/copyright" ||
    fail "copyright is not packaging/copyright"

# The desktop entry names the installed program and cue folder, not the folder cpack staged in.
entry=("$usr"/share/applications/*.desktop)
[ ${#entry[@]} -eq 1 ] && [ -f "${entry[0]}" ] || fail "not one desktop entry: ${entry[*]}"
grep -qx "Exec=/usr/games/kavorn" "${entry[0]}" || fail "Exec: $(grep '^Exec=' "${entry[0]}")"
grep -qx "Path=/usr/share/3dkavorn" "${entry[0]}" || fail "Path: $(grep '^Path=' "${entry[0]}")"

# The changelog's latest entry is this version, signed by the maintainer.
changelog=$(gzip -dc "$doc/changelog.gz")
[[ "$(head -n1 <<<"$changelog")" == "$package ($version) "*";"* ]] ||
    fail "the changelog begins '$(head -n1 <<<"$changelog")', not with version $version"
signed=$(grep -m1 '^ -- ' <<<"$changelog") || fail "the changelog's latest entry is not signed"
[[ "$signed" == " -- $(field Maintainer)  "* ]] || fail "the maintainer did not sign: $signed"

# lintian: no error and no warning.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 ||
    { cat "$tmp/lintian.log" >&2; fail "lintian: $(grep -E '^[EW]: ' "$tmp/lintian.log" || true)"; }
echo "package OK: $(basename "$deb"), no lintian error or warning"
