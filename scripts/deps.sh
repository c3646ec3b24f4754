#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game and its tests need, when any is missing, and notes in
# .deps-installed of the repository's folder every package that the install brought.
# Usage: scripts/deps.sh [extra-package...]
#        scripts/deps.sh --remove [apt-get option...]   removes the packages it brought (apt
#                                                       asks first; -y answers yes)
set -euo pipefail
record="$(cd "$(dirname "$0")/.." && pwd)/.deps-installed"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
all_installed() { dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort; }

# apt runs without questions of debconf; sudo drops the caller's environment, so the setting
# goes through env on sudo's side.
as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo "${as_root[@]}")
fi
need_root() {
    [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null || {
        echo "Changing packages needs root: run this as root, or install sudo (as root: apt-get install sudo)." >&2
        exit 1
    }
}

if [ "${1:-}" = "--remove" ]; then
    shift
    [ -s "$record" ] || { echo "No $record: deps.sh has installed no package from this folder."; exit 0; }
    # The noted packages that are still there; sudo stays, as it may be the only way to
    # administer the system (and its removal script refuses to go while root has no password).
    brought=$(LC_ALL=C sort -u "$record")
    mapfile -t names < <(LC_ALL=C comm -12 <(echo "$brought") <(all_installed) | grep -vx 'sudo' || true)
    [ ${#names[@]} -gt 0 ] || { echo "The packages deps.sh installed are gone already."; rm -f -- "${record:?}"; exit 0; }
    need_root
    # They go together when no other installed package depends on any of them: apt's own
    # autoremove would keep those that a package merely suggests (apt suggests dpkg-dev, and
    # dpkg-dev keeps the compiler).
    plain() { sed 's/:.*//' | LC_ALL=C sort -u; }
    would=$(LANG=C apt-get -s purge "${names[@]}" | awk '$1 == "Purg" { print $2 }' | plain)
    others=$(LC_ALL=C comm -23 <(echo "$would") <(echo "$brought" | plain) | xargs)
    if [ -z "$others" ]; then
        "${as_root[@]}" apt-get purge "$@" "${names[@]}"
    else
        # Packages installed since depend on some of them: those stay, and the rest goes as
        # far as apt's autoremove lets it.
        echo "Removing all of them would remove $others too: removing what nothing needs."
        "${as_root[@]}" apt-mark auto "${names[@]}" >/dev/null
        "${as_root[@]}" apt-get autoremove --purge "$@"
    fi
    rm -f -- "${record:?}"
    exit 0
fi
# fonts-liberation2 answers for Arial; fonts-dejavu-core gives the menus a proportional default
# font (with only Liberation, Qt's default resolves to Liberation Mono); qt6-wayland lets the game
# start on a desktop that offers only Wayland; desktop-file-utils and appstream check the
# installed menu entry and metadata; dpkg-dev and file let cpack find the .deb's library
# dependencies, and lintian checks the .deb. The key-latency benchmark runs the game on a private
# Xvfb and reads its pictures through XDamage, pressing keys through XTest; the end-to-end tests
# take the display away from the game on such an Xvfb. libsdl2-dev reads the gamepads (in a
# module of the game's own, loaded at run time).
pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n qt6-wayland libfluidsynth-dev
      libsdl2-dev
      fonts-liberation2 fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
      desktop-file-utils appstream dpkg-dev file lintian xvfb libxdamage-dev libxtst-dev "$@")
missing=()
for p in "${pkgs[@]}"; do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
need_root
before=$(all_installed)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
LC_ALL=C comm -13 <(echo "$before") <(all_installed) >>"$record" ||
    echo "Could not note the installed packages in $record (scripts/deps.sh --remove removes what it notes)." >&2
