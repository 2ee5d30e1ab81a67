#!/usr/bin/env bash
# Starts the program on a folder of JPEGs under an X server (run by
# xvfb-run-test.sh) and checks, once its start-up has finished, its main
# window is painted and every thumbnail is made, that it maps none of the
# libraries only other work needs: Qt WebEngine, Quick and Qml and a GL
# driver (the sharing log-in view), the codec plug-ins with OpenImageIO,
# libtiff, GDAL, HDF5 and poppler behind them, libcurl and libsecret (the
# services' transfers and tokens), libarchive and libsodium (an update).
# Usage: start-libraries-test.sh <program> <JPEG file>...
set -euo pipefail
program=$1
shift
. "$(dirname "$0")/private-home.sh"
. "$(dirname "$0")/on-screen.sh"
mkdir -p "$work/photos"
i=0
for f in "$@"; do
  for n in 1 2 3; do
    i=$((i + 1))
    cp "$f" "$work/photos/photo$i.jpg"
  done
done

start_program "$work/photos"
await_start_up
made() {
  grep -q "checkpoint .* Thumbnails made" "$work/err" &&
    grep -q "checkpoint .* Main window painted" "$work/err" && return 0
  kill -0 "$pid" 2>/dev/null || { cat "$work/err"; echo "FAIL the program ended"; exit 1; }
  return 1
}
until_true made || true
grep -q "checkpoint .* Thumbnails made" "$work/err" || { cat "$work/err"; echo "FAIL no thumbnails made"; exit 1; }
grep -q "checkpoint .* First thumbnail painted" "$work/err" || { cat "$work/err"; echo "FAIL no thumbnail painted"; exit 1; }
loaded=$(grep -Eo '[^/ ]*(Qt6WebEngine|Qt6Quick|Qt6Qml|GLX_mesa|_dri|LLVM|gdal|hdf5|poppler|OpenImageIO|libtiff|plumora-oiio-codec|plumora-tiff-codec|plumora-pdf-codec|plumora-webengine-view|libcurl|libsecret|libarchive|libsodium)[^/ ]*$' "/proc/$pid/maps" | sort -u || true)
if [ -n "$loaded" ]; then
  echo "FAIL the start mapped:"
  echo "$loaded"
  exit 1
fi
echo "the start mapped $(awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u | wc -l) shared objects, none of those it does not need"
