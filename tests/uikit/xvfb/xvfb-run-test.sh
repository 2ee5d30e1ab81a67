#!/usr/bin/env bash
# Runs a GUI test program on a private X server (xvfb-run), with openbox as
# the window manager when the first argument is --wm (PD_XVFB_SCREEN sets the
# screen, 1440x900x24 unless given); the other arguments are
# the program and its arguments. The window manager is started inside the
# server's session and stopped when the program ends. The program runs with
# the guard against waits for a picture on the GUI thread on.
set -euo pipefail

if [ "${PD_XVFB_INNER:-}" = 1 ]; then
  touch "$PD_XVFB_STARTED"
  export QT_QPA_PLATFORM=xcb PD_GUARD_GUI_WAITS=1
  unset WAYLAND_DISPLAY
  wmpid=""
  cleanup() {
    if [ -n "$wmpid" ]; then
      kill "$wmpid" 2>/dev/null || true
      wait "$wmpid" 2>/dev/null || true
    fi
  }
  trap cleanup EXIT
  if [ "$PD_XVFB_WM" = 1 ]; then
    ready="$PD_XVFB_STARTED.wm"
    openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
    wmpid=$!
    # openbox runs its startup command once it manages the screen.
    for _ in $(seq 1 1200); do
      [ -e "$ready" ] && break
      kill -0 "$wmpid" 2>/dev/null || { echo "openbox ended before it was ready" >&2; exit 1; }
      sleep 0.05
    done
    [ -e "$ready" ] || { echo "openbox was not ready in time" >&2; exit 1; }
  fi
  "$@"
  exit $?
fi

wm=0
if [ "${1:-}" = "--wm" ]; then
  wm=1
  shift
fi
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 1; }
if [ "$wm" = 1 ]; then
  command -v openbox >/dev/null || { echo "openbox is not installed" >&2; exit 1; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PD_XVFB_INNER=1 PD_XVFB_WM=$wm
# A display number of our own: other runs on the machine may hold any other.
for attempt in 1 2 3 4 5 6 7 8; do
  num=$(( (RANDOM % 800) + 150 ))
  [ -e "/tmp/.X$num-lock" ] && continue
  export PD_XVFB_STARTED="$work/started.$attempt"
  status=0
  xvfb-run -n "$num" -s "-screen 0 ${PD_XVFB_SCREEN:-1440x900x24}" "$0" "$@" || status=$?
  # Only a server that never came up is tried again.
  if [ -e "$PD_XVFB_STARTED" ]; then exit "$status"; fi
done
echo "no X server could be started" >&2
exit 1
