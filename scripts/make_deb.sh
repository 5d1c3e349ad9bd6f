#!/usr/bin/env bash
# Builds dravel_<version>_amd64.deb from a build tree: the `make install`
# layout under /usr (stripped program, compressed manual pages), a copyright
# file naming what is linked in (and lintian's note that linking it in is
# deliberate), the dependencies that dpkg-shlibdeps finds for the libraries
# the program links plus those it loads at run time, and a lintian check that
# must find no errors.
#   scripts/make_deb.sh <build-dir> <output-dir>
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "make_deb: no project version in $build/CMakeCache.txt" >&2; exit 1; }
arch=$(dpkg --print-architecture)
maintainer="The dravel project <maintainers@users.noreply.c-seed-8f63b0df.example>"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/dravel
DESTDIR=$stage "$here/scripts/install.sh" install "$build" /usr --strip >/dev/null
rm -f "$stage/usr/share/dravel/installed-files" "$stage/usr/share/dravel/installed-folders"  # dpkg keeps its own lists

gzip -9n "$stage"/usr/share/man/man1/*.1
doc=$stage/usr/share/doc/dravel
mkdir -p "$doc"
install -m 644 "$here/packaging/copyright" "$doc/copyright"
install -D -m 644 "$here/packaging/lintian-overrides" "$stage/usr/share/lintian/overrides/dravel"
{
  printf 'dravel (%s) unstable; urgency=medium\n\n' "$version"
  printf '  * Release %s.\n\n' "$version"
  printf ' -- %s  %s\n' "$maintainer" "$(date -R -d @"${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || date +%s)}")"
} | gzip -9n > "$doc/changelog.gz"

# Libraries the program links (the C library and its runtime) ...
mkdir -p "$work/src/debian"
printf 'Source: dravel\n\nPackage: dravel\nArchitecture: any\n' > "$work/src/debian/control"
linked=$(cd "$work/src" && dpkg-shlibdeps -O "$stage/usr/bin/dravel" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
# ... and those it loads itself: the X11 and GL client libraries when a window
# opens (tests/e2e/package_test.py checks the list against real runs). The
# sound libraries are recommended: without them the program runs silent.
loaded="libx11-6, libx11-xcb1, libxcursor1, libxi6, libxinerama1, libxrandr2, libxxf86vm1, libglx0"
sound="libasound2 | libpulse0"

installed_size=$(du -sk "$stage/usr" | cut -f1)
mkdir -p "$stage/DEBIAN"
cat > "$stage/DEBIAN/control" <<CONTROL
Package: dravel
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $installed_size
Depends: $linked, $loaded
Recommends: $sound
Section: interpreters
Priority: optional
Description: Lua runner with raylib and an immediate-mode GUI
 dravel runs one Lua script under LuaJIT. The program exports every function
 of the graphics library raylib, of LuaJIT's C API and of its own
 immediate-mode GUI; scripts declare them with the FFI and call them
 directly. The package holds the program, the Lua declarations of the whole
 surface (require "dravel.api"), examples, and dravel-fuse, which turns a
 game folder into one self-contained executable.
CONTROL
(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k2) > "$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -type d -exec chmod 755 {} +

deb=$out/dravel_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb: $(stat -c %s "$deb") bytes"
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb"
fi
