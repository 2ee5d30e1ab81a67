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
mkdir -p "$work/home/Pictures"
cp "$photo" "$work/home/Pictures/harbour.jpg"

# One number of a property: root's when no window is given.
cardinal() {
  local property=$1 window=${2:-}
  if [ -n "$window" ]; then
    xprop -notype -id "$window" "$property" 2>/dev/null | awk -F' = ' 'NF == 2 { print $2 }'
  else
    xprop -notype -root "$property" 2>/dev/null | awk -F' = ' 'NF == 2 { print $2 }'
  fi
}
active() {
  xprop -notype -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }'
}
# Waits up to 60 s for the condition (a shell command) to hold.
until_true() {
  for _ in $(seq 1 600); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}
state() {
  echo "current desktop $(cardinal _NET_CURRENT_DESKTOP), window $window on desktop" \
    "$(cardinal _NET_WM_DESKTOP "$window"), active $(active)"
}

xdotool set_num_desktops 2
until_true '[ "$(cardinal _NET_NUMBER_OF_DESKTOPS)" = 2 ]' || { echo "FAIL no second desktop"; exit 1; }

"$program" >"$work/out" 2>&1 &
pid=$!
window=""
# The main window, once the manager has made it the active one.
main_window() {
  local a
  a=$(active)
  [ -n "$a" ] && [ "$a" != 0x0 ] || return 1
  [ "$(xprop -id "$a" _NET_WM_PID 2>/dev/null | awk '{ print $NF }')" = "$pid" ] || return 1
  xprop -id "$a" WM_NAME 2>/dev/null | grep -q '"Plumora Duvida"' || return 1
  window=$a
}
until_true main_window || { cat "$work/out"; echo "FAIL no main window"; exit 1; }

xdotool set_desktop_for_window "$window" 1
until_true '[ "$(cardinal _NET_WM_DESKTOP "$window")" = 1 ]' || { state; echo "FAIL not moved"; exit 1; }
xdotool set_desktop 0
until_true '[ "$(cardinal _NET_CURRENT_DESKTOP)" = 0 ]' || { state; echo "FAIL no switch"; exit 1; }
echo "before: $(state)"

"$program" "$work/home/Pictures/harbour.jpg" >"$work/second" 2>&1 || {
  cat "$work/second"
  echo "FAIL the second start did not hand its photo over"
  exit 1
}
here() {
  [ "$(cardinal _NET_WM_DESKTOP "$window")" = "$(cardinal _NET_CURRENT_DESKTOP)" ] &&
    [ "$(active)" = "$window" ]
}
if ! until_true here; then
  echo "after: $(state)"
  echo "FAIL the window is not on the user's desktop and active"
  exit 1
fi
echo "after: $(state)"
