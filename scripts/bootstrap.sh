#!/usr/bin/env bash
# Installs what dravel builds against, and nothing else:
#   - system packages (compilers, cmake, X11/GL headers, LuaJIT, GoogleTest, Xvfb, xdotool,
#     a TrueType font for the pixel tests, for `make bench` Google Benchmark, valgrind,
#     hyperfine, GNU time and the peer GUI it measures (libimgui-dev), for the sanitizer
#     build clang 14 with its sanitizer and libFuzzer runtimes, zlib (static, for
#     everything that inflates), the zip reader and writer (minizip) of self-contained
#     games, zip and unzip for the tests, and lintian for packaging);
#   - GLFW 3.4 and raylib 6.0, built static and position independent from Debian's
#     source packages into a cache prefix that every clone of the project reuses;
#     raylib with scripts/raylib.patch applied (a caller fills quads of the render
#     batch directly; CloseWindow after a failed InitWindow does nothing);
#   - with --windows: the mingw-w64 cross compilers, Wine and zip, and in a prefix of
#     their own LuaJIT and zlib (the same Debian sources as the system's), minizip's
#     reader and writer from that zlib source (headers under include/minizip/, as on Debian),
#     GLFW, raylib and GoogleTest cross-built static for 64-bit Windows.
# Idempotent: when everything is in place it only checks and returns. A prefix is
# built in a fresh folder beside it and moved into place when complete, under a
# lock, so that clones bootstrapping at once share one cache; a folder the
# bootstrap did not make is never replaced. A prefix made by an older bootstrap,
# which lacks something this one puts there, is rebuilt whole.
#
# Usage: bootstrap.sh [--windows]          install
#        bootstrap.sh --prefix [--windows] print the prefix, install nothing
#        bootstrap.sh --stamp [--windows]  print what a current prefix's .complete holds
#
# Variables (read here and nowhere else; the Makefile and CMake ask --prefix):
#   DRAVEL_DEPS_PREFIX          the Linux prefix
#                               (default ${XDG_CACHE_HOME:-$HOME/.cache}/dravel/raylib-6.0-glfw-3.4)
#   DRAVEL_WINDOWS_DEPS_PREFIX  the Windows prefix
#                               (default ${XDG_CACHE_HOME:-$HOME/.cache}/dravel/windows-x64-raylib-6.0-glfw-3.4)
#   DRAVEL_BUILD_DIR            the build tree that holds the private apt state (default ./build)
set -euo pipefail

# Pinned upstream versions; any Debian revision of them is accepted.
RAYLIB_UPSTREAM=6.0 RAYLIB_DEBIAN=6.0+ds-2 RAYLIB_SUITE=forky
GLFW_UPSTREAM=3.4   GLFW_DEBIAN=3.4-3     GLFW_SUITE=trixie
# Windows only: LuaJIT and zlib are the system packages' own source revisions
# (bookworm or its security suite).
SYSTEM_SUITE=bookworm
# What each prefix holds, as a revision written into its .complete stamp; raise
# it when a prefix gains or loses a part, and older prefixes get rebuilt. An
# empty stamp is revision 1, the layout before stamps.
LINUX_PREFIX_REVISION=2     # 2: raylib patched
WINDOWS_PREFIX_REVISION=3   # 2: zlib and minizip; 3: minizip's writer

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/dravel
linux_prefix=${DRAVEL_DEPS_PREFIX:-$cache_root/raylib-$RAYLIB_UPSTREAM-glfw-$GLFW_UPSTREAM}
windows_prefix=${DRAVEL_WINDOWS_DEPS_PREFIX:-$cache_root/windows-x64-raylib-$RAYLIB_UPSTREAM-glfw-$GLFW_UPSTREAM}
build_dir=${DRAVEL_BUILD_DIR:-$here/build}
marker=.made-by-dravel-bootstrap
# The patch carried for raylib; its digest is part of both prefixes' stamps, so
# that a prefix built with another patch (or none) is rebuilt.
raylib_patch=$here/scripts/raylib.patch
patch_digest=$(sha256sum "$raylib_patch" | cut -c1-16)
linux_stamp="$LINUX_PREFIX_REVISION, raylib.patch $patch_digest"
windows_stamp="$WINDOWS_PREFIX_REVISION, raylib.patch $patch_digest"

windows=0 print_prefix=0 print_stamp=0
for a in "$@"; do
  case $a in
    --windows) windows=1 ;;
    --prefix) print_prefix=1 ;;
    --stamp) print_stamp=1 ;;
    *) echo "usage: $0 [--prefix | --stamp] [--windows]" >&2; exit 2 ;;
  esac
done
if [ $print_prefix = 1 ]; then
  if [ $windows = 1 ]; then echo "$windows_prefix"; else echo "$linux_prefix"; fi
  exit 0
fi
if [ $print_stamp = 1 ]; then
  if [ $windows = 1 ]; then echo "revision $windows_stamp"; else echo "revision $linux_stamp"; fi
  exit 0
fi

say() { printf 'bootstrap: %s\n' "$*"; }
die() { printf 'bootstrap: %s\n' "$*" >&2; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
jobs=$(nproc 2>/dev/null || echo 2)

# ---------------------------------------------------------------- system packages
# One package a line.
packages=(
  build-essential
  cmake
  pkg-config
  dpkg-dev
  libx11-dev
  libxrandr-dev
  libxinerama-dev
  libxcursor-dev
  libxi-dev
  libxext-dev
  libgl-dev
  libegl-dev
  libgl1-mesa-dri
  libluajit-5.1-dev
  luajit
  libgtest-dev
  libgmock-dev
  xvfb
  xauth
  xdotool
  x11-utils
  python3
  patch                            # applies scripts/raylib.patch
  libbenchmark-dev
  libimgui-dev                     # the peer GUI `make bench` compares with (bench/peer_imgui.cpp)
  valgrind
  hyperfine
  time
  clang-14
  libclang-rt-14-dev
  llvm-14
  fonts-dejavu-core                # the TrueType font of the pixel tests
  libasound2                       # raylib's sound module opens it at run time; the sound tests need it
  libminizip-dev
  zlib1g-dev
  zip
  unzip
  lintian
)
windows_packages=(
  gcc-mingw-w64-x86-64-posix
  g++-mingw-w64-x86-64-posix
  mingw-w64-x86-64-dev
  binutils-mingw-w64-x86-64
  wine
  wine64
  groff-base                       # the zip's plain-text manual pages
  zip
)
[ $windows = 0 ] || packages+=("${windows_packages[@]}")
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '$2 == "install" && $3 == "ok" && $4 == "installed" { print $1 }' || true)
missing=()
for p in "${packages[@]}"; do
  grep -qxF -- "$p" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
    install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

# ---------------------------------------------------------------- prefixes
# Whether PREFIX is complete and of REVISION.
prefix_current() { # prefix revision
  local stamp
  [ -f "$1/.complete" ] || return 1
  stamp=$(cat -- "$1/.complete")
  [ "${stamp:-revision 1}" = "revision $2" ]
}

# Runs BUILDER with a fresh folder beside PREFIX as its install prefix, then moves
# the folder into place. Under a lock on PREFIX.lock: a clone that waited finds the
# work done. Only a folder holding the marker is ever deleted.
install_prefix() { # prefix revision builder
  local prefix=$1 revision=$2 builder=$3 stage old d
  prefix_current "$prefix" "$revision" && return 0
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  if ! flock -n 9; then
    say "waiting for another bootstrap building $prefix"
    flock 9
  fi
  if prefix_current "$prefix" "$revision"; then exec 9>&-; return 0; fi
  [ ! -f "$prefix/.complete" ] || say "$prefix was made by an older bootstrap: rebuilding it"
  if [ -e "$prefix" ] && [ ! -f "$prefix/$marker" ] && [ -n "$(ls -A "$prefix" 2>/dev/null)" ]; then
    die "$prefix exists and was not made by this script: move it away, or choose another folder"
  fi
  for d in "$prefix".new.*; do                    # left by an interrupted run
    [ -f "$d/$marker" ] && rm -rf -- "$d"
  done
  stage=$(mktemp -d "$prefix.new.XXXXXX")
  echo "made by dravel's scripts/bootstrap.sh; replaced whole when it rebuilds" > "$stage/$marker"
  trap 'rm -rf -- "'"$stage"'"' EXIT
  "$builder" "$stage"
  # Installed text files name the folder they were built in.
  grep -rlF --include='*.pc' --include='*.cmake' -- "$stage" "$stage" 2>/dev/null | while read -r f; do sed -i "s|$stage|$prefix|g" "$f"; done
  echo "revision $revision" > "$stage/.complete"
  if [ -e "$prefix" ]; then
    old=$(mktemp -d "$prefix.old.XXXXXX")
    mv -- "$prefix" "$old/"
    rm -rf -- "$old"
  fi
  mv -- "$stage" "$prefix"
  trap - EXIT
  exec 9>&-
}

# The mirror this machine already uses for the Debian suites matching a pattern.
mirror_uri() { # suite-regex
  local f uri=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri=$(awk -v re="$1" '/^URIs:/ { u = $2 } /^Suites:/ && u != "" { for (i = 2; i <= NF; i++) if ($i ~ "^(" re ")$") { print u; exit } }' "$f")
    [ -n "$uri" ] && { echo "${uri%/}"; return; }
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    uri=$(awk -v re="$1" '$1 == "deb" { for (i = 2; i < NF; i++) if ($i ~ /^[a-z]+:\/\// && $(i + 1) ~ "^(" re ")$") { print $i; exit } }' "$f")
    [ -n "$uri" ] && { echo "${uri%/}"; return; }
  done
}

# A private apt configuration for source packages only (build tree's apt/): its
# arguments are "suite" lines, fetched from this machine's mirror for that suite.
apt_dir=$build_dir/apt
apt_opts=(
  -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::State::status="$apt_dir/status"
  -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User="$(id -un)"
  -o Debug::NoLocking=1
)
private_apt() { # suite...
  local suite uri main_uri
  main_uri=$(mirror_uri 'bookworm|trixie|forky|sid|stable|unstable')
  [ -n "$main_uri" ] || die "no Debian mirror found in this machine's apt configuration"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : > "$apt_dir/status"
  for suite in "$@"; do
    uri=$main_uri
    case $suite in *-security) uri=$(mirror_uri "$suite") ;; esac
    [ -n "$uri" ] && echo "deb-src $uri $suite main"
  done | sort -u > "$apt_dir/sources.list"
  say "reading source package lists"
  apt-get "${apt_opts[@]}" -q update >/dev/null || die "apt-get update of the private source lists failed"
}

# Newest offered revision of an upstream version, e.g. 6.0 -> 6.0+ds-2.
pick_version() { # package upstream
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' |
    grep -E "^${2//./\\.}(\+[A-Za-z0-9.~]+)?-[A-Za-z0-9.+~]+$" | sort -V | tail -n 1 || true
}

# Fetches and unpacks package=version pairs into $src; prints nothing.
src=$apt_dir/src
fetch_sources() { # package=version...
  rm -rf -- "$src" && mkdir -p "$src"
  say "fetching $*"
  (cd "$src" && apt-get "${apt_opts[@]}" -q source "$@" >/dev/null) || die "apt-get source $* failed"
}
unpacked() { # package
  local d
  d=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1)
  [ -d "$d" ] || die "unpacked source of $1 not found under $src"
  echo "$d"
}

# Applies scripts/raylib.patch to the unpacked raylib source, or stops with one line.
patch_raylib() {
  local dir
  dir=$(unpacked raylib)
  patch -d "$dir" -p1 --dry-run --forward --batch -s <"$raylib_patch" >/dev/null 2>&1 ||
    die "scripts/raylib.patch does not apply to raylib $raylib_version: update the patch for this source"
  patch -d "$dir" -p1 --forward --batch -s <"$raylib_patch" >/dev/null
  say "applied scripts/raylib.patch to raylib $raylib_version"
}

pick_raylib_glfw() {
  raylib_version=$(pick_version raylib "$RAYLIB_UPSTREAM")
  [ -n "$raylib_version" ] || die "source package raylib $RAYLIB_UPSTREAM ($RAYLIB_DEBIAN or another revision) is not offered by $RAYLIB_SUITE or unstable"
  glfw_version=$(pick_version glfw3 "$GLFW_UPSTREAM")
  [ -n "$glfw_version" ] || die "source package glfw3 $GLFW_UPSTREAM ($GLFW_DEBIAN or another revision) is not offered by $GLFW_SUITE or unstable"
}

# The source revision of the installed system package BINARY, checked to be
# offered as source package SOURCE by the private lists.
system_source_version() { # source binary
  local version
  version=$(dpkg-query -W -f='${source:Version}' "$2")
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null |
    awk -v v="$version" '$1 == "Version:" && $2 == v { found = 1 } END { exit !found }' ||
    die "source package $1 $version (the system's $2) is not offered by $SYSTEM_SUITE"
  echo "$version"
}

# ---------------------------------------------------------------- Linux: GLFW and raylib
build_linux() { # install-prefix
  local prefix=$1
  private_apt "$RAYLIB_SUITE" "$GLFW_SUITE" unstable
  pick_raylib_glfw
  fetch_sources "raylib=$raylib_version" "glfw3=$glfw_version"
  patch_raylib

  say "building GLFW (X11, static, PIC)"
  cmake -S "$(unpacked glfw3)" -B "$src/build-glfw" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DGLFW_BUILD_X11=ON -DGLFW_BUILD_WAYLAND=OFF \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF >/dev/null
  cmake --build "$src/build-glfw" -j "$jobs" >/dev/null
  cmake --install "$src/build-glfw" >/dev/null

  say "building raylib (desktop, OpenGL 3.3, static, PIC)"
  cmake -S "$(unpacked raylib)" -B "$src/build-raylib" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DWITH_PIC=ON \
    -DPLATFORM=Desktop -DOPENGL_VERSION=3.3 -DUSE_EXTERNAL_GLFW=ON \
    -DBUILD_EXAMPLES=OFF >/dev/null
  cmake --build "$src/build-raylib" -j "$jobs" >/dev/null
  cmake --install "$src/build-raylib" >/dev/null

  printf 'raylib %s\nglfw3 %s\n' "$raylib_version" "$glfw_version" > "$prefix/versions"
  say "built raylib $raylib_version, glfw3 $glfw_version"
}

# ---------------------------------------------------------------- Windows: cross-built, static
build_windows() { # install-prefix
  local prefix=$1 luajit_version zlib_version cross=x86_64-w64-mingw32-
  local toolchain=(-DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release
                   -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_PREFIX_PATH="$prefix"
                   -DBUILD_SHARED_LIBS=OFF)
  private_apt "$RAYLIB_SUITE" "$GLFW_SUITE" unstable "$SYSTEM_SUITE" "$SYSTEM_SUITE-security"
  pick_raylib_glfw
  # The same LuaJIT and zlib revisions as the system packages the Linux build links.
  luajit_version=$(system_source_version luajit libluajit-5.1-dev)
  zlib_version=$(system_source_version zlib zlib1g-dev)
  fetch_sources "raylib=$raylib_version" "glfw3=$glfw_version" "luajit=$luajit_version" "zlib=$zlib_version"
  patch_raylib

  say "building LuaJIT for Windows (static)"
  local luajit_src
  luajit_src=$(unpacked luajit)
  make -C "$luajit_src/src" -j "$jobs" HOST_CC=gcc CROSS=$cross TARGET_SYS=Windows BUILDMODE=static \
    >"$src/luajit.log" 2>&1 || { tail -n 30 "$src/luajit.log" >&2; die "LuaJIT did not build for Windows"; }
  mkdir -p "$prefix/lib" "$prefix/include/luajit-2.1"
  cp "$luajit_src/src/libluajit.a" "$prefix/lib/libluajit-5.1.a"
  cp "$luajit_src"/src/{lua.h,lualib.h,lauxlib.h,luaconf.h,lua.hpp,luajit.h} "$prefix/include/luajit-2.1/"

  # zlib's own build files for Windows are not in Debian's source: its library
  # and minizip's reader and writer (with iowin32, which opens wide-character
  # paths) are compiled here, file by file.
  say "building zlib and minizip for Windows (static)"
  local zlib_src f obj=$src/build-zlib
  zlib_src=$(unpacked zlib)
  mkdir -p "$obj/z" "$obj/minizip" "$prefix/include/minizip"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    "${cross}gcc" -O2 -c "$zlib_src/$f.c" -o "$obj/z/$f.o" >>"$src/zlib.log" 2>&1 ||
      { tail -n 30 "$src/zlib.log" >&2; die "zlib did not build for Windows"; }
  done
  for f in unzip zip ioapi iowin32; do
    "${cross}gcc" -O2 -I"$zlib_src" -c "$zlib_src/contrib/minizip/$f.c" -o "$obj/minizip/$f.o" >>"$src/zlib.log" 2>&1 ||
      { tail -n 30 "$src/zlib.log" >&2; die "minizip did not build for Windows"; }
  done
  "${cross}ar" rcs "$prefix/lib/libz.a" "$obj"/z/*.o
  "${cross}ar" rcs "$prefix/lib/libminizip.a" "$obj"/minizip/*.o
  cp "$zlib_src"/{zlib.h,zconf.h} "$prefix/include/"
  cp "$zlib_src"/contrib/minizip/{unzip.h,zip.h,ioapi.h,iowin32.h} "$prefix/include/minizip/"

  say "building GLFW for Windows (Win32, static)"
  cmake -S "$(unpacked glfw3)" -B "$src/build-glfw" "${toolchain[@]}" -DGLFW_BUILD_WIN32=ON \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF >/dev/null
  cmake --build "$src/build-glfw" -j "$jobs" >/dev/null
  cmake --install "$src/build-glfw" >/dev/null

  say "building raylib for Windows (desktop, OpenGL 3.3, static)"
  cmake -S "$(unpacked raylib)" -B "$src/build-raylib" "${toolchain[@]}" \
    -DPLATFORM=Desktop -DOPENGL_VERSION=3.3 -DUSE_EXTERNAL_GLFW=ON -DBUILD_EXAMPLES=OFF >/dev/null
  cmake --build "$src/build-raylib" -j "$jobs" >/dev/null
  cmake --install "$src/build-raylib" >/dev/null

  say "building GoogleTest for Windows (static, from /usr/src/googletest)"
  cmake -S /usr/src/googletest -B "$src/build-gtest" "${toolchain[@]}" -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON >/dev/null
  cmake --build "$src/build-gtest" -j "$jobs" >/dev/null
  cmake --install "$src/build-gtest" >/dev/null

  # Licence texts of what dravel.exe links, for the zip.
  mkdir -p "$prefix/share/licenses"
  cp "$(unpacked raylib)/LICENSE" "$prefix/share/licenses/raylib.txt"
  cp "$(unpacked glfw3)/LICENSE.md" "$prefix/share/licenses/glfw.txt"
  cp "$luajit_src/COPYRIGHT" "$prefix/share/licenses/luajit.txt"
  cp "$zlib_src/LICENSE" "$prefix/share/licenses/zlib.txt"
  sed -n '1,/\*\//p' "$zlib_src/contrib/minizip/unzip.h" > "$prefix/share/licenses/minizip.txt"
  printf 'raylib %s\nglfw3 %s\nluajit %s\nzlib %s\nminizip %s (zlib source, contrib/minizip)\n' \
    "$raylib_version" "$glfw_version" "$luajit_version" "$zlib_version" "$zlib_version" > "$prefix/versions"
  say "built for Windows: raylib $raylib_version, glfw3 $glfw_version, luajit $luajit_version, zlib $zlib_version"
}

install_prefix "$linux_prefix" "$linux_stamp" build_linux
[ $windows = 0 ] || install_prefix "$windows_prefix" "$windows_stamp" build_windows
