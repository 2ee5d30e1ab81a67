#!/usr/bin/env bash
# The X server goes away under the running program, ended by each of TERM
# and KILL: the program ends at once with status 1 and one line on standard
# error, leaves no crash log, and its helpers end with it. The script runs
# an X server of its own (Xvfb), which it may end.
# Usage: x-server-gone-test.sh <program> <JPEG file>
set -euo pipefail
program=$1
photo=$2
. "$(dirname "$0")/private-home.sh"
. "$(dirname "$0")/on-screen.sh"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
export XDG_STATE_HOME=$work/home/state QT_QPA_PLATFORM=xcb PD_GUARD_GUI_WAITS=1
unset WAYLAND_DISPLAY
server=""
trap '[ -z "$server" ] || kill -9 "$server" 2>/dev/null || true; cleanup' EXIT
mkdir -p "$work/home/Pictures"
cp "$photo" "$work/home/Pictures/photo.jpg"

fail() {
  cat "$work/err"
  echo "FAIL $*"
  exit 1
}

for signal in TERM KILL; do
  echo "the server ended by $signal"
  rm -f "$work/display"
  # The server writes its display's number once it takes clients.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$work/display" 2>"$work/server" &
  server=$!
  until_true '[ -s "$work/display" ]' || { cat "$work/server"; echo "FAIL no X server"; exit 1; }
  export DISPLAY=:$(head -n 1 "$work/display")
  start_program "$work/home/Pictures/photo.jpg"
  await_start_up
  await "Photo shown in the editor" 0 || fail "the photo was not shown"
  helpers=$(ps -o pid= --ppid "$pid" | tr -d ' ' || true)
  said=$(wc -l <"$work/err")

  kill -"$signal" "$server"
  status=0
  wait "$pid" || status=$?
  pid=""
  wait "$server" 2>/dev/null || true
  server=""
  [ "$status" = 1 ] || fail "the program ended with status $status"
  tail -n +"$((said + 1))" "$work/err" | grep -v '^checkpoint ' >"$work/last" || true
  if [ "$(wc -l <"$work/last")" != 1 ] ||
    ! grep -Eq '^Plumora Duvida: the connection to the X server is gone \(.+\); the program ends\.$' \
      "$work/last"; then
    echo "after the server's end:"
    cat "$work/last"
    fail "not one line of the server's end"
  fi
  cat "$work/last"
  logs=$(find "$work/home" -name '*.crash')
  [ -z "$logs" ] || fail "crash logs written: $logs"
  for helper in $helpers; do
    until_true "! kill -0 $helper 2>/dev/null" || fail "helper $helper outlives the program"
  done
done
echo "PASS"
