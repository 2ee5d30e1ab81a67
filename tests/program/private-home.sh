# Sourced by the tests that run the program: a temporary folder ($work) with
# a private home, its XDG folders and runtime folder, exported so that the
# program meets no other running copy; at the end the program started in the
# background ($pid, when set) is stopped and the folder removed.
work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home/run"
chmod 700 "$work/home/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data \
  XDG_CACHE_HOME=$work/home/cache XDG_RUNTIME_DIR=$work/home/run DBUS_SESSION_BUS_ADDRESS=
