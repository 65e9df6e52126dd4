# The pieces both window tests share; sourced after they have set $work (a scratch folder) and
# before they start the program. Re-runs the sourcing script under its own Xvfb first, and every
# helper but close_program looks at the window $wid.

if [ -z "${VELLORAN_IN_XVFB:-}" ]; then
  export VELLORAN_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi
unset QT_QPA_PLATFORM

fail() { echo "FAIL: $*"; exit 1; }
# Only the chart is compared: the controls above it draw focus frames.
shot() { sleep 0.6; import -window "$wid" -crop 617x349+0+56 +repage "$work/$1.png"; }
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" = "0" ]; }
differ() { ! same "$1" "$2"; }
# Takes shot $2 until it is the same as (same) or differs from (differ) shot $3, for about 12 s:
# a loaded machine may paint late. Returns at once when the first shot already fits.
eventually() { # same|differ name other
  for _ in $(seq 20); do
    shot "$2"
    "$1" "$2" "$3" && return 0
  done
  return 1
}
# Waits up to 10 s for a window other than $wid to show.
wait_for_dialog() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '.' | grep -qv "^$wid\$" && return 0
    sleep 0.2
  done
  return 1
}
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }

# Clicks Close and waits for the program $pid to end with status 0.
close_program() {
  click 250 25
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Close did not end the program"
  wait "$pid" || fail "exit code $?"
}
