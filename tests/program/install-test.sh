#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the installed program
# runs like the staged one: every library, codec, plug-in and resource file the
# staged program runs with is there (the locked styles still locked), the
# program finds its own platform library, the desktop entry validates without
# a hint and names the icon that is installed at every size, one file of
# every readable type opens with the installed libraries, and the installed
# program shows an EPS file, a Windows icon and an Apple icon in its editor.
# Usage: install-test.sh <build folder> <probe program>
set -euo pipefail
build=$1
probe=$2
prefix=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$prefix"
}
trap cleanup EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

cmake --install "$build" --prefix "$prefix/usr" >/dev/null
root=$prefix/usr
stage=$build/stage

[ -x "$root/bin/plumora-duvida" ] || fail "bin/plumora-duvida is not installed"
# Whether the owner may write the file (root may write any, so not -w).
ownerWrites() { [ -n "$(find "$1" -perm -u+w)" ] && echo yes || echo no; }
while IFS= read -r f; do
  if [ ! -f "$root/$f" ]; then
    fail "$f is not installed"
  elif [ "$(ownerWrites "$stage/$f")" != "$(ownerWrites "$root/$f")" ]; then
    fail "$f is writable by its owner in one tree and not in the other"
  fi
done < <(cd "$stage" && find lib share -type f)

platform=$(ldd "$root/bin/plumora-duvida" | awk '/libplumora_platform/ { print $3 }')
[ -n "$platform" ] && [ "$(realpath "$platform")" = "$(realpath "$root/lib/libplumora_platform.so")" ] ||
  fail "the installed program loads its platform library from '$platform'"

desktop=$root/share/applications/plumora-duvida.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate refuses the entry"
[ -z "$report" ] || fail "desktop-file-validate: $report"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = plumora-duvida ] || fail "the desktop entry names the icon '$icon'"
for n in 16 22 24 32 48 64 128 256 512; do
  png=$root/share/icons/hicolor/${n}x${n}/apps/$icon.png
  size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png" 2>/dev/null || echo none)
  [ "$size" = "${n}x${n}" ] || fail "$png is $size"
done
[ -s "$root/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"
[ -f "$root/share/mime/packages/plumora-duvida.xml" ] || fail "no MIME types"

work=$prefix/files
mkdir -p "$work"
QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH="$root/lib" "$probe" "$work" "$desktop" "$root/lib" ||
  failed=1

# Each file given to a start of the installed program, in a home of its own,
# is shown in the editor (a file it cannot open shows a message instead).
fixtures=$(cd "$(dirname "$0")/../fixtures/imagefiles" && pwd)
printf '%s\n' '%!PS-Adobe-3.0 EPSF-3.0' '%%BoundingBox: 0 0 40 20' \
  '1 0 0 setrgbcolor 0 0 20 20 rectfill showpage' '%%EOF' >"$work/box.eps"
cp "$fixtures/sample.ico" "$fixtures/sample.icns" "$work/"
shown="checkpoint .* Photo shown in the editor"
for file in box.eps sample.ico sample.icns; do
  home=$(mktemp -d -p "$prefix")
  mkdir -p "$home/run"
  chmod 700 "$home/run"
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/run PD_CHECKPOINT_TIMES=1 QT_QPA_PLATFORM=offscreen \
    DBUS_SESSION_BUS_ADDRESS= "$root/bin/plumora-duvida" "$work/$file" >/dev/null 2>"$home/err" &
  pid=$!
  for _ in $(seq 1 600); do
    grep -q "$shown" "$home/err" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if grep -q "$shown" "$home/err"; then
    echo "ok the installed program shows $file"
  else
    fail "the installed program does not show $file in its editor:"
    grep -v '^checkpoint' "$home/err" | tail -20
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
done
exit $failed
