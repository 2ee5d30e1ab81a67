#!/usr/bin/env bash
# 24 MP pictures of the kinds whose codecs decode (or paint) pictures as they
# open a file (JPEG 2000, whole; GIF, each frame onto its canvas; a
# run-length coded BMP, its rows) and a TGA, made here by ImageMagick and
# OpenJPEG's tool, each opened in the editor of a fresh start of the real
# program from the command line under an X server with a window manager (run
# by xvfb-run-test.sh --wm): the program's peak, as /proc reports it once the
# photo is shown and the open's work is over, stays within a quarter of the
# picture's decoded size of the peak a JPEG of the same picture gives, since
# the program reads their headers itself (without loading the codecs'
# libraries) and the helpers decode their pixels.
# Usage: header-reads-test.sh <program> [NAME...]  (NAMEs: only those rows)
set -euo pipefail
program=$1
shift
. "$(dirname "$0")/private-home.sh"
. "$(dirname "$0")/on-screen.sh"
mkdir "$work/pictures"
cd "$work/pictures"
export MAGICK_THREAD_LIMIT=4

width=6000
height=4000
# A photo's colours, made once, and a small picture.
convert -size ${width}x${height} gradient:'rgb(230,40,20)-rgb(20,60,220)' \
  -fill yellow -draw "circle 3000,2000 3000,800" -depth 8 base.ppm
convert base.ppm -resize 64x48! -quality 90 small.jpg
# name | the commands that write it from base.ppm
rows=(
  "photo.jpg|convert base.ppm -quality 90 photo.jpg"
  "photo.jp2|opj_compress -i base.ppm -o photo.jp2 -r 20 >/dev/null"
  "photo.gif|convert base.ppm photo.gif"
  "photo.tga|convert base.ppm -compress RLE photo.tga"
  "photo.bmp|convert base.ppm -type palette -compress RLE BMP3:photo.bmp"
)
writers=()
for row in "${rows[@]}"; do
  IFS='|' read -r name make <<<"$row"
  [ "$name" = photo.jpg ] || asked "$name" || continue
  eval "$make" &
  writers+=($!)
done
# A writer that fails fails the test: its row would be passed over.
for writer in "${writers[@]}"; do
  wait "$writer" || { echo "FAIL a writer of the pictures failed"; exit 1; }
done
rm base.ppm

# The program's resident peak in kB as $peak, from a fresh start on the file
# $1 until it shows the photo and has shown another after it (which waits
# for what the open left to do, the room its helper makes for the next open).
measure_peak() {
  start_program "$work/pictures/$1"
  await_start_up
  await "Photo shown in the editor" 0 || { cat "$work/err"; echo "FAIL $1 not shown"; exit 1; }
  "$program" "$work/pictures/small.jpg" >/dev/null 2>&1 || { echo "FAIL small.jpg not handed over"; exit 1; }
  await "Photo shown in the editor" 1 || { cat "$work/err"; echo "FAIL small.jpg not shown"; exit 1; }
  alive
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

decoded_kb=$((width * height * 4 / 1024))
measure_peak photo.jpg
jpeg_kb=$peak
echo "photo.jpg: the program's peak $((jpeg_kb / 1024)) MB"
failed=0
for row in "${rows[@]}"; do
  IFS='|' read -r name make <<<"$row"
  [ "$name" != photo.jpg ] || continue
  asked "$name" || continue
  measure_peak "$name"
  kb=$peak
  echo "$name: the program's peak $((kb / 1024)) MB, $(((kb - jpeg_kb) / 1024)) MB above the JPEG's"
  [ $kb -lt $((jpeg_kb + decoded_kb / 4)) ] ||
    { echo "FAIL $name took the program $((kb - jpeg_kb)) kB higher than the JPEG"; failed=1; }
done
exit $failed
