#!/usr/bin/env bash
# Runs the SDL smoke program on a private Xvfb server: checks the window's title
# and size, takes a screenshot and ends the program with an Escape key press.
# Usage: run_sdl_smoke.sh <sdl_smoke program> <output folder>
set -euo pipefail
program=$1
outdir=$2
work=$(mktemp -d)
xvfb_pid=""
app_pid=""

cleanup() {
  for pid in $app_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  [ -f "$work/app.log" ] && cat "$work/app.log"
  exit 1
}

# -displayfd picks a free display number and reports it once the server is up,
# so parallel test runs never fight over one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
# Generous: a loaded machine renders slowly in software.
for _ in $(seq 450); do
  grep -q '^READY' "$work/app.log" && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q '^READY' "$work/app.log" || fail "the program did not come up"

wid=$(xdotool search --name '^Pimsy & Narla$' | head -n1)
[ -n "$wid" ] || fail "no window titled \"Pimsy & Narla\""
info=$(xwininfo -id "$wid")
echo "$info" | grep -q 'Width: 800$' || fail "window is not 800 wide: $info"
echo "$info" | grep -q 'Height: 600$' || fail "window is not 600 high: $info"
echo "$info" | grep -q 'Map State: IsViewable' || fail "window is not shown: $info"

import -window root "$outdir/sdl_smoke.png" || fail "screenshot failed"
echo "screenshot: $outdir/sdl_smoke.png"

# The keys and clicks the program expects (see CheckInput), then Escape.
timeout 10 xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool mousemove --window "$wid" 123 45
xdotool key a shift+b Return KP_Enter space Left Up Right Down 0 9 z BackSpace Shift_R
xdotool click 1 click 3
xdotool key Escape
status=0
wait "$app_pid" || status=$?
app_pid=""
cat "$work/app.log"
[ "$status" -eq 0 ] || fail "the program reported failures (exit $status)"
echo "sdl smoke test passed"
