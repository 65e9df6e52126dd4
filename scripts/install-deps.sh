#!/usr/bin/env bash
# Installs what building, running and testing Velloran needs on Debian 12, and nothing when all
# of it is there already.
set -euo pipefail

packages=(make cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps imagemagick fonts-dejavu-core locales)
# velloran-render's SVG output, and the tools its tests check the pictures and the install with.
packages+=(qt6-svg-dev poppler-utils desktop-file-utils)
# The installed tree's test: strip checks (readelf), man pages rendered and checked (man, groff, col).
packages+=(binutils man-db groff-base bsdextrautils)
# clang and its libFuzzer, for make fuzz
packages+=(clang-14 libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run once more under a locale whose decimal separator is ','.
if ! locale -a | grep -qix 'de_DE.utf-\?8'; then
  echo "Generating the de_DE.UTF-8 locale"
  $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  $sudo locale-gen
fi
