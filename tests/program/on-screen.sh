# Sourced after private-home.sh by the scripts that run the program under an
# X server with a window manager (xvfb-run-test.sh --wm). A script waits for
# what the program reports and for the manager's answer to each step it asks
# for, never for a fixed time:
#   start_program ARGS...      starts $program in the background with its
#                              checkpoints on ($work/err holds its stderr,
#                              $work/out its stdout), as $pid
#   await_start_up             until the program reports "Start-up finished";
#                              fails, showing its output, if it ends first
#   until_true CONDITION       until the shell condition holds (60 s at most)
#   cardinal PROPERTY [WINDOW] one number of a property of the window, of the
#                              root window without one
#   active_window              the window the manager has made the active one
#   main_window                the program's main window, once the manager has
#                              made it the active one: sets $window
#   alive                      fails, showing its output, once the program has ended
#   seen CHECKPOINT            how many times the program has passed the checkpoint
#   await CHECKPOINT N         until it has passed it more than N times (two
#                              minutes at most); fails if the program ends first
#   asked NAME                 whether the run asked for the row NAME: the
#                              script's arguments left when this is sourced name
#                              the rows asked for; none asks for every row

until_true() {
  local deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    eval "$1" && return 0
    sleep 0.05
  done
  eval "$1"
}

rows_asked=" $* "
asked() {
  [ "$rows_asked" = "  " ] || [[ "$rows_asked" == *" $1 "* ]]
}

start_program() {
  PD_CHECKPOINT_TIMES=1 "$program" "$@" >"$work/out" 2>"$work/err" &
  pid=$!
}

started() {
  grep -q '^checkpoint [0-9.]* Start-up finished$' "$work/err" && return 0
  kill -0 "$pid" 2>/dev/null && return 1
  cat "$work/out" "$work/err"
  echo "FAIL the program ended before its start-up finished"
  exit 1
}

await_start_up() {
  until_true started || {
    cat "$work/out" "$work/err"
    echo "FAIL the program did not finish its start-up"
    exit 1
  }
}

cardinal() {
  local property=$1 window=${2:-}
  if [ -n "$window" ]; then
    xprop -notype -id "$window" "$property" 2>/dev/null | awk -F' = ' 'NF == 2 { print $2 }'
  else
    xprop -notype -root "$property" 2>/dev/null | awk -F' = ' 'NF == 2 { print $2 }'
  fi
}

active_window() {
  xprop -notype -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }'
}

main_window() {
  local a
  a=$(active_window)
  [ -n "$a" ] && [ "$a" != 0x0 ] || return 1
  [ "$(xprop -id "$a" _NET_WM_PID 2>/dev/null | awk '{ print $NF }')" = "$pid" ] || return 1
  xprop -id "$a" WM_NAME 2>/dev/null | grep -q '"Plumora Duvida"' || return 1
  window=$a
}

alive() {
  kill -0 "$pid" 2>/dev/null || { cat "$work/err"; echo "FAIL the program ended"; exit 1; }
}

seen() { grep -c "^checkpoint [0-9.]* $1\$" "$work/err" || true; }

await() {
  for _ in $(seq 1 1200); do
    [ "$(seen "$1")" -gt "$2" ] && return 0
    alive
    sleep 0.1
  done
  return 1
}
