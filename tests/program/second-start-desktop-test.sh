#!/usr/bin/env bash
# A second start reaches the main window on another desktop: under an X
# server with openbox (run by xvfb-run-test.sh --wm) and two desktops, the
# program's window is put on desktop 2 while the user looks at desktop 1; a
# second start with a photo must leave the window on the desktop the user is
# on, and active there.
# Usage: second-start-desktop-test.sh <program> <JPEG file>
set -euo pipefail
program=$1
photo=$2
. "$(dirname "$0")/private-home.sh"
. "$(dirname "$0")/on-screen.sh"
mkdir -p "$work/home/Pictures"
cp "$photo" "$work/home/Pictures/harbour.jpg"

window=""
state() {
  echo "current desktop $(cardinal _NET_CURRENT_DESKTOP), window $window on desktop" \
    "$(cardinal _NET_WM_DESKTOP "$window"), active $(active_window)"
}

xdotool set_num_desktops 2
until_true '[ "$(cardinal _NET_NUMBER_OF_DESKTOPS)" = 2 ]' || { echo "FAIL no second desktop"; exit 1; }

start_program
await_start_up
until_true main_window || { cat "$work/out" "$work/err"; echo "FAIL no main window"; exit 1; }

xdotool set_desktop_for_window "$window" 1
until_true '[ "$(cardinal _NET_WM_DESKTOP "$window")" = 1 ]' || { state; echo "FAIL not moved"; exit 1; }
xdotool set_desktop 0
until_true '[ "$(cardinal _NET_CURRENT_DESKTOP)" = 0 ]' || { state; echo "FAIL no switch"; exit 1; }
echo "before: $(state)"
[ "$(cardinal _NET_WM_DESKTOP "$window")" = 1 ] || { echo "FAIL the program took the window back"; exit 1; }

"$program" "$work/home/Pictures/harbour.jpg" >"$work/second" 2>&1 || {
  cat "$work/second"
  echo "FAIL the second start did not hand its photo over"
  exit 1
}
here() {
  [ "$(cardinal _NET_WM_DESKTOP "$window")" = "$(cardinal _NET_CURRENT_DESKTOP)" ] &&
    [ "$(active_window)" = "$window" ]
}
if ! until_true here; then
  echo "after: $(state)"
  echo "FAIL the window is not on the user's desktop and active"
  exit 1
fi
echo "after: $(state)"
