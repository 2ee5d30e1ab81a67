#!/usr/bin/env bash
# Follows the README's install steps as a new user would, in a home of its
# own with the system's desktop entries and caches out of sight: `cmake
# --install` into ~/.local, which brings the prefix's caches up to date.
# Afterwards GIO, which file managers ask, must offer the program for every
# type its desktop entry lists, without ~/.local/bin on PATH.
# Usage: desktop-offer-test.sh <build folder>
set -euo pipefail
build=$1
command -v gio >/dev/null || { echo "FAIL gio is not installed (libglib2.0-bin)"; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
  XDG_CACHE_HOME=$home/.cache XDG_DATA_DIRS=$home/system
mkdir -p "$XDG_DATA_DIRS"

cmake --install "$build" --prefix ~/.local >/dev/null 2>&1

desktop=~/.local/share/applications/plumora-duvida.desktop
types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d')
[ -n "$types" ] || { echo "FAIL the desktop entry lists no types"; exit 1; }
failed=0
for type in $types; do
  offered=$(gio mime "$type" 2>&1 || true)
  # The registered applications are listed one a line, each behind a tab.
  if grep -qx $'\tplumora-duvida.desktop' <<<"$offered"; then
    echo "ok $type"
  else
    echo "FAIL GIO does not offer the program for $type:"
    sed 's/^/  /' <<<"$offered"
    failed=1
  fi
done
exit $failed
