#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the installed program
# runs like the staged one: every library, codec, plug-in and resource file the
# staged program runs with is there (the locked styles still locked), the
# program finds its own platform library, the desktop entry validates without
# a hint and names the icon that is installed at every size, and one file of
# every readable type opens with the installed libraries.
# Usage: install-test.sh <build folder> <probe program>
set -euo pipefail
build=$1
probe=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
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
exit $failed
