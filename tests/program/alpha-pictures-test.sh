#!/usr/bin/env bash
# Pictures with alpha of 24 MP (PNG at 8 and 16 bits and grey with alpha,
# TIFF straight, premultiplied and JPEG coded, Photoshop at 8 and 16 bits,
# TGA, BMP, SGI, OpenEXR and GIF; a JPEG beside them), made here by
# ImageMagick, opened in the editor of the real program under an X server
# with a window manager (run by xvfb-run-test.sh --wm), each handed to it by
# a second start: the program goes no more than about twice the picture's
# decoded size past its size, as /proc reports its peak (its picture, and
# the memory it maps ahead for the next open's picture of that size), and
# the fresh helper that read it no more past what the same helper costs for
# a small picture of its kind (its codec's libraries) than the copies its
# road holds (the picture; TGA's and GIF's codecs keep one more, a 16-bit
# Photoshop file holds its picture twice, as a layer and flattened); the
# program's checkpoints give the helpers' peaks from /proc.
# Usage: alpha-pictures-test.sh <program> [NAME...]  (NAMEs: only those rows)
set -euo pipefail
program=$1
shift
. "$(dirname "$0")/private-home.sh"
. "$(dirname "$0")/on-screen.sh"
mkdir "$work/pictures"
cd "$work/pictures"

# name | ImageMagick's options (a "PNG32:"-like prefix last) | decoded bytes a pixel | copies
rows=(
  "rgba8.png|-depth 8 PNG32:|4|1"
  "rgba16.png|-depth 16 PNG64:|8|1"
  "graya8.png|-colorspace Gray -depth 8|4|1"
  "graya16.png|-colorspace Gray -depth 16|8|1"
  "rgba8.tif|-depth 8 -compress Zip|4|1"
  "rgba16.tif|-depth 16 -compress Zip|8|1"
  "premultiplied8.tif|-depth 8 -compress Zip -define tiff:alpha=associated|4|1"
  "jpeg8.tif|-depth 8 -compress JPEG|4|1"
  "rgba8.psd|-depth 8 -compress RLE|4|1"
  "rgba16.psd|-depth 16|8|2"
  "rgba8.tga|-depth 8 -compress RLE|4|2"
  "rgba8.bmp|-depth 8 -define bmp:format=bmp4|4|1"
  "rgba8.sgi|-depth 8 -compress RLE|4|1"
  "rgba.exr||16|1"
  "clear.gif||4|2"
  "photo.jpg|-alpha off -quality 90|4|1"
)
width=6000
height=4000
# A photo's colours over an alpha that runs from opaque at the top to clear
# at the bottom, made once at 16 bits, and a small picture of the same.
convert -size ${width}x${height} gradient:'rgb(230,40,20)-rgb(20,60,220)' \
  \( -size ${width}x${height} gradient:white-black \) -alpha off \
  -compose CopyOpacity -composite -depth 16 base.miff
convert base.miff -resize 64x48! small.miff
for row in "${rows[@]}"; do
  IFS='|' read -r name options bytes copies <<<"$row"
  asked "$name" || continue
  read -r -a args <<<"$options"
  prefix=""
  if [ ${#args[@]} -gt 0 ] && [[ "${args[-1]}" == *: ]]; then
    prefix=${args[-1]}
    unset 'args[-1]'
  fi
  convert base.miff "${args[@]}" "$prefix$name" &
  convert small.miff "${args[@]}" "${prefix}small-$name" &
done
wait
convert small.miff -alpha off small.jpg
rm base.miff small.miff

# The resident peak and size of process $1 in kB, as /proc has them.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# The peak in kB of the last helper that read the file $1, from the program's checkpoints.
helper_peak_kb() {
  { grep -F " Picture read by a helper: " "$work/err" || true; } | { grep -F " kB at its peak, $1" || true; } |
    sed 's/.* helper: \([0-9]*\) kB at its peak, .*/\1/' | tail -n 1
}
# Opens the file $1 in the editor by a second start, and waits until it shows.
open_in_editor() {
  local shown
  shown=$(seen "Photo shown in the editor")
  "$program" "$1" >/dev/null 2>&1 || { echo "FAIL $1 was not handed over"; exit 1; }
  await "Photo shown in the editor" "$shown" || { cat "$work/err"; echo "FAIL $1 not shown"; exit 1; }
  alive
}

start_program "$work/pictures/small.jpg"
await_start_up
await "Photo shown in the editor" 0 || { cat "$work/err"; echo "FAIL the first photo not shown"; exit 1; }

# A sanitized build keeps up to 256 MB of freed memory in quarantine.
margin_kb=0
case "$(ldd "$program")" in *libasan*) margin_kb=$((256 * 1024)) ;; esac
failed=0
for row in "${rows[@]}"; do
  IFS='|' read -r name options bytes copies <<<"$row"
  [ -e "$name" ] || continue
  # The helper's cost for a small picture of the kind, with the program at a
  # small picture's size, before the large picture. (A fresh helper makes
  # the memory of the last picture an open read ahead of its own: a small
  # one's here.)
  open_in_editor "$work/pictures/small.jpg"
  open_in_editor "$work/pictures/small-$name"
  small_kb=$(helper_peak_kb "$work/pictures/small-$name")
  echo 5 >"/proc/$pid/clear_refs"
  base_kb=$(resident_kb "$pid")
  open_in_editor "$work/pictures/$name"
  rise_kb=$(($(peak_kb "$pid") - base_kb))
  helper_kb=$(helper_peak_kb "$work/pictures/$name")
  [ -n "$helper_kb" ] && [ -n "$small_kb" ] || { echo "FAIL no helper read $name"; exit 1; }
  helper_rise_kb=$((helper_kb - small_kb))
  decoded_kb=$((width * height * bytes / 1024))
  echo "$name: decoded $((decoded_kb / 1024)) MB; the program's peak $((rise_kb / 1024)) MB above" \
    "its size ($((rise_kb * 100 / decoded_kb))%), its helper's $((helper_kb / 1024)) MB," \
    "$((helper_rise_kb / 1024)) MB above a small picture's ($((helper_rise_kb * 100 / decoded_kb))%)"
  [ $rise_kb -lt $((decoded_kb * 9 / 4 + margin_kb)) ] ||
    { echo "FAIL $name took the program $rise_kb kB higher"; failed=1; }
  [ $helper_rise_kb -lt $((decoded_kb * copies + decoded_kb / 4 + margin_kb)) ] ||
    { echo "FAIL $name took its helper $helper_rise_kb kB higher"; failed=1; }
done
exit $failed
