#!/usr/bin/env bash
# Installs the build into a fresh prefix as make install does and uses the installed tree as a
# user would: the programs are stripped, each has a man page that explains every option of its
# --help, the desktop entry is valid, opens a file and names an installed program and icon, and
# the installed velloran-render draws the sample without a display.
# Usage: install_test.sh BUILD SAMPLE_DATA
set -euo pipefail

build=$(readlink -f "$1")
sample=$(readlink -f "$2")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" --strip >/dev/null

for program in velloran velloran-render; do
  binary="$prefix/bin/$program"
  [ -x "$binary" ] || fail "$program is not installed"
  readelf -S "$binary" | grep -Eq '\.(symtab|debug_info)' && fail "$program is not stripped"
  page="$prefix/share/man/man1/$program.1"
  [ -f "$page" ] || fail "no man page for $program"
  # groff warns of every macro or escape it does not know.
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
  text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
  grep -q "^NAME" <<<"$text" || fail "$page has no NAME"
  for option in $(env -u DISPLAY "$binary" --help | grep -Eo -- '--[a-z0-9-]+' | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "$page does not explain $option"
  done
done

desktop="$prefix/share/applications/velloran.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
grep -qx 'Name=Velloran' "$desktop" || fail "desktop entry: Name"
grep -qx 'Categories=Science;DataVisualization;' "$desktop" || fail "desktop entry: Categories"
grep -qx 'Exec=velloran --lenient %f' "$desktop" || fail "desktop entry: Exec does not take a file, read leniently"
grep -q '^MimeType=.*text/plain;' "$desktop" || fail "desktop entry: no MimeType for text files"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not installed in bin"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "no icon $icon_name"
[ -x "$prefix/bin/velloran-render" ] || fail "velloran-render is not installed"

# No display and no platform chosen: the program must pick Qt's offscreen platform itself.
mkdir -m 700 "$prefix/runtime"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$prefix/runtime" \
  "$prefix/bin/velloran-render" "$sample" -o "$prefix/chart.png" 2>"$prefix/stderr" ||
  fail "installed velloran-render: $(cat "$prefix/stderr")"
[ ! -s "$prefix/stderr" ] || fail "installed velloran-render wrote: $(cat "$prefix/stderr")"
[ "$(identify -format '%wx%h' "$prefix/chart.png")" = 617x349 ] || fail "chart.png is not 617x349"
echo "installed tree works"
