#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing, and notes the
# ones it installed in .deps-installed of the repository's folder.
# Usage: scripts/deps.sh [extra-package...]
#        scripts/deps.sh --remove [apt-get option...]   removes the packages it installed, with
#                                                       what they brought along (apt asks first;
#                                                       -y answers yes)
set -euo pipefail
record="$(cd "$(dirname "$0")/.." && pwd)/.deps-installed"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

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
    names=()
    while IFS= read -r p; do
        if [ -n "$p" ] && installed "$p"; then names+=("$p"); fi
    done < <(sort -u "$record")
    need_root
    # Marked as installed automatically, they go with apt-get autoremove, together with what
    # they brought along, unless another installed package still needs them.
    if [ ${#names[@]} -gt 0 ]; then "${as_root[@]}" apt-mark auto "${names[@]}" >/dev/null; fi
    "${as_root[@]}" apt-get autoremove --purge "$@"
    rm -f -- "${record:?}"
    exit 0
fi
# fonts-liberation2 answers for Arial; fonts-dejavu-core gives the menus a proportional default
# font (with only Liberation, Qt's default resolves to Liberation Mono); qt6-wayland lets the game
# start on a desktop that offers only Wayland; desktop-file-utils and appstream check the
# installed menu entry and metadata; dpkg-dev and file let cpack find the .deb's library
# dependencies, and lintian checks the .deb. The key-latency benchmark runs the game on a private
# Xvfb and reads its pictures through XDamage, pressing keys through XTest; the end-to-end tests
# take the display away from the game on such an Xvfb.
pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-translations-l10n qt6-wayland libfluidsynth-dev
      fonts-liberation2 fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
      desktop-file-utils appstream dpkg-dev file lintian xvfb libxdamage-dev libxtst-dev "$@")
missing=()
for p in "${pkgs[@]}"; do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
need_root
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
printf '%s\n' "${missing[@]}" >>"$record" ||
    echo "Could not note the installed packages in $record (scripts/deps.sh --remove removes what it notes)." >&2
