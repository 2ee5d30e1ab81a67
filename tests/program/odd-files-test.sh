#!/usr/bin/env bash
# Browses and opens files as other programs write them (the fixtures of
# scripts/make-odd-images: TIFFs of every layout, odd BMP, Photoshop (ZIP-coded
# layers too) and EPS files, photos with transparency) in the real program under an X server
# with a window manager (run by xvfb-run-test.sh --wm): the browser makes
# every thumbnail of the folder, each file handed to the program by a second
# start shows in the editor, and the program never ends on the way.
# Usage: odd-files-test.sh <program> <make-odd-images>
set -euo pipefail
program=$1
make=$2
. "$(dirname "$0")/private-home.sh"
. "$(dirname "$0")/on-screen.sh"
"$make" "$work/odd" --small

start_program "$work/odd"
await_start_up
await "Thumbnails made" 0 || { cat "$work/err"; echo "FAIL no thumbnails made"; exit 1; }
opened=0
for f in "$work"/odd/*; do
  # The EPS that never ends is given up after half a minute: the reader's tests see it.
  # Damaged files have tests of their own.
  case "$f" in *never-ends.eps | */huge* | *-channel.psd | *-channels.psd) continue ;; esac
  before=$(seen "Photo shown in the editor")
  "$program" "$f" >/dev/null 2>&1 || { echo "FAIL the second start did not hand over $f"; exit 1; }
  await "Photo shown in the editor" "$before" || { cat "$work/err"; echo "FAIL $f not shown"; exit 1; }
  opened=$((opened + 1))
done
alive
echo "the program browsed the folder and showed $opened files in the editor"
