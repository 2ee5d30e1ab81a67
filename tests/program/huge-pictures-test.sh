#!/usr/bin/env bash
# Tiny files that state huge pictures (the huge-* fixtures of
# scripts/make-odd-images: a 64x48 picture in 32768x32768 tiles, YCbCr JPEG,
# Deflate and fax TIFFs, a JPEG, Photoshop files raw and run-length coded
# and with ZIP-coded layers, icons of a huge PNG, a PNG, a BMP, a TGA and
# Radiance files, one padded and one zero-led) in the real program under an
# X server with a window manager (run by xvfb-run-test.sh --wm): the browser makes the
# folder's thumbnails, each one handed to the program by a second start is
# refused with a message, a photo opens after them, and the program goes no
# more than 300 MB past its size for any of them (a valid 16-bit photo opened
# last no more than about twice its decoded size), as /proc reports its peak,
# nor the helper that read it (the program's checkpoints give its peak from
# /proc). tests/thumbnails holds the thumbnail helpers to the same.
# Usage: huge-pictures-test.sh <program> <make-odd-images>
set -euo pipefail
program=$1
make=$2
. "$(dirname "$0")/private-home.sh"
. "$(dirname "$0")/on-screen.sh"
"$make" "$work/odd" --small
mkdir "$work/huge"
cp "$work"/odd/huge-*.tif "$work"/odd/huge-*.psd "$work"/odd/huge-png*.ic* "$work"/odd/huge.* \
  "$work"/odd/huge-*.hdr "$work/odd/huge-rle.tga" "$work/odd/photo.jpg" "$work/huge/"
limit_kb=$((300 * 1024))

# The resident peak of process $1 in kB, as /proc has it.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# The peaks in kB of the helpers that read the file $1, from the program's checkpoints.
helper_peaks_kb() {
  { grep -F " Picture read by a helper: " "$work/err" || true; } | { grep -F " kB at its peak, $1" || true; } |
    sed 's/.* helper: \([0-9]*\) kB at its peak, .*/\1/'
}
# The program's windows the window manager lists.
our_windows() {
  local w
  for w in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ,); do
    [ "$(xprop -id "$w" _NET_WM_PID 2>/dev/null | awk '{ print $NF }')" = "$pid" ] && echo "$w"
  done
  return 0
}

start_program "$work/huge"
await_start_up
await "Thumbnails made" 0 || { cat "$work/err"; echo "FAIL no thumbnails made"; exit 1; }

for f in "$work"/huge/huge*; do
  name=$(basename "$f")
  # The high-water mark brought down to the current size, so that it shows this file's peak.
  echo 5 >"/proc/$pid/clear_refs"
  base_kb=$(resident_kb "$pid")
  handled=$(seen "Hand-over handled")
  before=$(our_windows | sort)
  told=$(grep -c " Message shown: .*$name" "$work/err" || true)
  started=$(date +%s%N)
  "$program" "$f" >/dev/null 2>&1 || { echo "FAIL the second start did not hand over $name"; exit 1; }
  message=""
  # The message naming the file once it has shown: the program's new modal
  # window (the open's progress panel may come and go before it).
  new_window() {
    [ "$(grep -c " Message shown: .*$name" "$work/err" || true)" -gt "$told" ] || return 1
    local w
    for w in $(comm -13 <(echo "$before") <(our_windows | sort)); do
      xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL && message=$w
    done
    [ -n "$message" ]
  }
  until_true new_window || { cat "$work/err"; echo "FAIL no message for $name"; exit 1; }
  alive
  rise_kb=$(($(peak_kb "$pid") - base_kb))
  ms=$((($(date +%s%N) - started) / 1000000))
  echo "$name: refused with a message after $ms ms, the program's peak $((rise_kb / 1024)) MB above its size"
  [ $rise_kb -lt $limit_kb ] || { echo "FAIL $name took the program $rise_kb kB higher"; exit 1; }
  # The helpers that read it, each fresh, as /proc had their peaks after the read.
  helper_kb=$(helper_peaks_kb "$f" | sort -n | tail -n 1)
  if [ -n "$helper_kb" ]; then
    echo "$name: the helper that read it peaked at $((helper_kb / 1024)) MB"
    [ "$helper_kb" -lt $limit_kb ] || { echo "FAIL $name took its helper to $helper_kb kB"; exit 1; }
  else
    echo "$name: refused from its header, no helper read it"
  fi
  # The message ends with its button, and the hand-over with it.
  xdotool windowactivate --sync "$message" key Return
  await "Hand-over handled" "$handled" || { cat "$work/err"; echo "FAIL $name not taken"; exit 1; }
  until_true '[ "$(our_windows | sort)" = "$before" ]' || { echo "FAIL the message for $name stayed"; exit 1; }
done

shown=$(seen "Photo shown in the editor")
"$program" "$work/huge/photo.jpg" >/dev/null 2>&1 || { echo "FAIL photo.jpg not handed over"; exit 1; }
await "Photo shown in the editor" "$shown" || { cat "$work/err"; echo "FAIL photo.jpg not shown"; exit 1; }
alive
echo "the program refused every huge picture and went on to show a photo"

# A valid 16-bit 24 MP photo opens in the editor at a peak of about twice
# its decoded picture (6000x4000, four 16-bit channels: 183 MB) above the
# program's size, and its helper's no higher.
echo 5 >"/proc/$pid/clear_refs"
base_kb=$(resident_kb "$pid")
shown=$(seen "Photo shown in the editor")
deep=$work/odd/photo16-prophoto.tif
"$program" "$deep" >/dev/null 2>&1 || { echo "FAIL the 16-bit photo not handed over"; exit 1; }
await "Photo shown in the editor" "$shown" || { cat "$work/err"; echo "FAIL the 16-bit photo not shown"; exit 1; }
alive
decoded_kb=$((6000 * 4000 * 8 / 1024))
deep_limit_kb=$((decoded_kb * 9 / 4))
# A sanitized build keeps up to 256 MB of freed memory in quarantine.
case "$(ldd "$program")" in *libasan*) deep_limit_kb=$((deep_limit_kb + 256 * 1024)) ;; esac
rise_kb=$(($(peak_kb "$pid") - base_kb))
helper_kb=$(helper_peaks_kb "$deep" | sort -n | tail -n 1)
echo "the 16-bit photo: the program's peak $((rise_kb / 1024)) MB above its size, its helper's ${helper_kb:-0} kB"
[ $rise_kb -lt $deep_limit_kb ] || { echo "FAIL the 16-bit photo took the program $rise_kb kB higher"; exit 1; }
[ -n "$helper_kb" ] || { echo "FAIL no helper read the 16-bit photo"; exit 1; }
[ "$helper_kb" -lt $deep_limit_kb ] || { echo "FAIL the 16-bit photo took its helper to $helper_kb kB"; exit 1; }
