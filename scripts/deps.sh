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
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
