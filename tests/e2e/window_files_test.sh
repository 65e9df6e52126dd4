#!/usr/bin/env bash
# The program in a real X window with a file of the user's: named on the command line, and
# dropped on the window from another program. Usage: window_files_test.sh PROGRAM DRAG_SOURCE SAMPLE_DATA
set -euo pipefail

program=$(readlink -f "$1")
drag_source=$(readlink -f "$2")
sample=$(readlink -f "$3")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/window_helpers.sh"

start_program() { # title, then the program's arguments
  local title=$1
  shift
  "$program" "$@" 2>"$work/stderr" &
  pid=$!
  wid=$(xdotool search --sync --onlyvisible --pid "$pid" --name "^$title\$" | head -n 1)
  [ -n "$wid" ] || fail "no window named $title"
}

# The sample as data.dat, the chart every other run must match.
mkdir "$work/plain" "$work/start" "$work/elsewhere"
cp "$sample" "$work/plain/data.dat"
cd "$work/plain"
start_program Velloran
shot empty
click 60 25
eventually differ sample empty || fail "Load Data drew nothing"
close_program

# Named relative to the folder the program starts in; a data.dat there is not read.
cp "$sample" "$work/start/measurements.txt"
printf '1 2\n3 4\n' > "$work/start/data.dat"
cd "$work/start"
start_program 'measurements.txt - Velloran' measurements.txt
click 60 25
eventually same named sample || fail "Load Data did not read the file named on the command line"
close_program

# Dropped from another program onto a window started without a file.
cp "$sample" "$work/elsewhere/dropped.dat"
cd "$work/start"
start_program Velloran
shot before_drop
"$drag_source" "$work/elsewhere/dropped.dat" 2>/dev/null &
source_pid=$!
source_wid=$(xdotool search --sync --onlyvisible --pid "$source_pid" --name '^drag source$' | head -n 1)
[ -n "$source_wid" ] || fail "no drag source"
xdotool mousemove --window "$source_wid" 50 50 mousedown 1
sleep 0.3
for x in 60 80 120 200; do xdotool mousemove --window "$source_wid" "$x" 60; sleep 0.1; done
for step in 1 2 3 4 5; do xdotool mousemove --window "$wid" $((200 + step * 20)) 200; sleep 0.1; done
xdotool mouseup 1
for _ in $(seq 50); do
  title=$(xdotool getwindowname "$wid")
  [ "$title" = "dropped.dat - Velloran" ] && break
  sleep 0.2
done
kill "$source_pid" 2>/dev/null || true
[ "$title" = "dropped.dat - Velloran" ] || fail "the title after the drop is '$title'"
eventually same dropped sample || fail "the dropped file was not loaded as Load Data loads it"
close_program

# --help and --version need no display.
env -u DISPLAY "$program" --help | grep -q -- '--lenient' || fail "--help does not explain --lenient"
env -u DISPLAY "$program" --version | grep -qx 'velloran [0-9.]*' || fail "--version"
set +e
"$program" --no-such-option 2>"$work/stderr"
status=$?
set -e
[ "$status" = 2 ] || fail "an unknown option gave exit status $status, not 2"
grep -q "Unknown option 'no-such-option'" "$work/stderr" || fail "unknown option: $(cat "$work/stderr")"
echo "window files test passed"
