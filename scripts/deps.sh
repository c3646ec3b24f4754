#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing.
# Usage: scripts/deps.sh [extra-package...]
set -euo pipefail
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
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
# apt runs without questions; sudo drops the caller's environment, so the setting goes through
# env on sudo's side.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
        echo "Installing packages needs root: run this as root once, or install sudo (as root: apt-get install sudo)." >&2
        exit 1
    }
    apt=(sudo "${apt[@]}")
fi
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
