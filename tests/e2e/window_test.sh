#!/usr/bin/env bash
# The program in a real X window: clicks its controls as a person would and compares
# screenshots. Usage: window_test.sh PROGRAM SAMPLE_DATA
set -euo pipefail

program=$(readlink -f "$1")
sample=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/window_helpers.sh"

start_program() { # [address space limit in kB]
  ( [ -n "${1:-}" ] && ulimit -v "$1"; exec "$program" ) 2>"$work/stderr" &
  pid=$!
  wid=$(xdotool search --sync --onlyvisible --pid "$pid" --name '^Velloran$' | head -n 1)
  [ -n "$wid" ] || fail "no window"
}

cp "$sample" "$work/data.dat"
cd "$work"
start_program

geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "617x405" ] || fail "window is $geometry, not 617x405"

shot empty
click 60 25          # Load Data
eventually differ loaded empty || fail "loading data changed nothing"
click 140 24         # Log10 on
eventually differ log loaded || fail "Log10 did not relabel the axis"
click 140 24         # Log10 off
eventually same linear loaded || fail "Log10 off did not restore the linear axis"

# The mouse on the chart (client coordinates of the window; the chart starts at y = 56).
drag() { # button x1 y1 x2 y2
  xdotool mousemove --window "$wid" "$2" "$3" mousedown "$1" \
    mousemove --window "$wid" $(( ($2 + $4) / 2 )) $(( ($3 + $5) / 2 )) \
    mousemove --window "$wid" "$4" "$5" mouseup "$1"
}
drag 1 200 150 400 300  # zoom into a rectangle
sleep 1.5               # the zoom may be animated
eventually differ zoomed linear || fail "a left drag did not zoom"
drag 3 300 200 350 200  # pan
eventually differ panned zoomed || fail "a right drag did not pan"
click 300 200           # a click restores the full view
sleep 1.5
eventually same restored linear || fail "a click did not restore the full view"
drag 1 200 150 400 300
sleep 1.5
click 140 24            # Log10 while zoomed returns to the full view
eventually same log_unzoomed log || fail "Log10 while zoomed kept the zoom"
click 140 24

# A broken file: the pairs before the bad line are added, an error dialog says why, and the
# program goes on. Then a missing file.
error_dialog() { # message
  wait_for_dialog || fail "no error dialog for $1"
  for _ in $(seq 50); do grep -q "$1" "$work/stderr" && break; sleep 0.2; done
  grep -q "$1" "$work/stderr" || fail "the error was not \"$1\""
  xdotool key --clearmodifiers Return
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the program ended after \"$1\""
}
printf '1 2\n1,5 2\n' > data.dat
click 60 25
error_dialog "Invalid input"
rm data.dat
click 60 25
error_dialog "File not found"

# Hostile files: none of them may freeze the program. A FIFO that nobody writes to reads as
# empty; a link to an endless device is refused.
mkfifo data.dat
click 60 25
sleep 1
xdotool search --onlyvisible --name '.' | grep -qv "^$wid\$" && fail "a dialog for an empty FIFO"
rm data.dat
ln -s /dev/zero data.dat
click 60 25
error_dialog "Access denied"
rm data.dat
close_program

# A FIFO whose writer holds it open and stays silent: the window shows the load's progress,
# and Close ends the program while the load still waits. The script's own descriptor is the
# writer (read-write, so that opening it waits for nobody).
mkfifo data.dat
exec 3<>data.dat
printf '1 2\n' >&3
start_program
sleep 0.6
import -window "$wid" -crop 310x30+300+10 +repage "$work/no_progress.png"
click 60 25
sleep 2
for _ in $(seq 20); do
  import -window "$wid" -crop 310x30+300+10 +repage "$work/progress.png"
  differ no_progress progress && break
  sleep 0.5
done
differ no_progress progress || fail "no progress shown while the load waits"
close_program
exec 3>&-
rm data.dat

# Huge and infinite values, each file in a program of its own: no paint fails, the sample
# loaded afterwards is drawn, and Close still ends the program.
no_error_dialog() { # after what
  sleep 1
  if xdotool search --onlyvisible --name '.' | grep -qv "^$wid\$"; then fail "an error dialog after $1"; fi
  if grep -q "^Velloran: " "$work/stderr"; then fail "$(grep "^Velloran: " "$work/stderr" | head -n 1) after $1"; fi
}
for pairs in '1e308 0\ninf 1' '0 1e308\n1 inf' '-inf 0\n-1.7976931348623157e308 nan' \
  '0 1e308\n1 1.5e308' '0 -1.7976931348623157e308\n1 1.7976931348623157e308'; do
  printf -- "$pairs\n" > data.dat
  start_program
  click 60 25 # Load Data
  no_error_dialog "loading \"$pairs\""
  shot hostile
  cp "$sample" data.dat
  click 60 25
  no_error_dialog "the sample after \"$pairs\""
  eventually differ sample_after hostile || fail "the sample after \"$pairs\" was not drawn"
  close_program
done

# Out of memory: the load stops with a message, the pairs before stay drawn, and the program
# goes on. The file is far larger than the address space the program may use. A program built
# with AddressSanitizer reserves terabytes of address space and cannot start under such a limit.
if ldd "$program" | grep -q libasan; then
  echo "skipped the out-of-memory step: the program is built with AddressSanitizer"
else
  { yes '1 2' || true; } | head -n 60000000 > data.dat
  start_program 819200
  shot empty_limited
  click 60 25
  for _ in $(seq 300); do grep -q "Out of memory" "$work/stderr" && break; sleep 0.1; done
  error_dialog "Out of memory"
  eventually differ out_of_memory empty_limited || fail "the pairs loaded before running out are not drawn"
  close_program
fi
echo "window test passed"
