#!/usr/bin/env bash
# Installs what dravel builds against, and nothing else:
#   - system packages (compilers, cmake, X11/GL headers, LuaJIT, GoogleTest, Xvfb, xdotool, a
#     TrueType font for the pixel tests,
#     for `make bench` Google Benchmark, valgrind, hyperfine and GNU time, and for the
#     sanitizer build clang 14 with its sanitizer and libFuzzer runtimes);
#   - GLFW 3.4 and raylib 6.0, built static and position independent from Debian's
#     source packages into a cache prefix that every clone of the project reuses.
# Idempotent: when everything is in place it only checks and returns.
#
# Variables:
#   DRAVEL_DEPS_PREFIX  where GLFW and raylib are installed
#                       (default ${XDG_CACHE_HOME:-$HOME/.cache}/dravel/raylib-6.0-glfw-3.4)
#   DRAVEL_BUILD_DIR    the build tree that holds the private apt state (default ./build)
set -euo pipefail

# Pinned upstream versions; any Debian revision of them is accepted.
RAYLIB_UPSTREAM=6.0 RAYLIB_DEBIAN=6.0+ds-2 RAYLIB_SUITE=forky
GLFW_UPSTREAM=3.4   GLFW_DEBIAN=3.4-3     GLFW_SUITE=trixie

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${DRAVEL_DEPS_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/dravel/raylib-$RAYLIB_UPSTREAM-glfw-$GLFW_UPSTREAM}
build_dir=${DRAVEL_BUILD_DIR:-$here/build}
stamp=$prefix/.complete

say() { printf 'bootstrap: %s\n' "$*"; }
die() { printf 'bootstrap: %s\n' "$*" >&2; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# ---------------------------------------------------------------- system packages
packages=(
  build-essential cmake pkg-config dpkg-dev
  libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxi-dev libxext-dev
  libgl-dev libegl-dev libgl1-mesa-dri
  libluajit-5.1-dev luajit
  libgtest-dev libgmock-dev
  xvfb xauth xdotool x11-utils python3 fonts-dejavu-core
  libasound2                       # raylib's sound module opens it at run time; the sound tests need it
  libbenchmark-dev valgrind hyperfine time
  clang-14 libclang-rt-14-dev llvm-14
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  as_root apt-get update -q >/dev/null
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null
fi

# ---------------------------------------------------------------- GLFW and raylib
if [ -f "$stamp" ]; then
  exit 0
fi

# The mirror this machine already uses for its own Debian suites.
mirror_uri() {
  local f uri=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri=$(awk '/^URIs:/ { u = $2 } /^Suites:/ && u != "" && $0 ~ /(bookworm|trixie|forky|sid|stable|unstable)( |$)/ { print u; exit }' "$f")
    [ -n "$uri" ] && { echo "${uri%/}"; return; }
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    uri=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' "$f")
    [ -n "$uri" ] && { echo "${uri%/}"; return; }
  done
}
uri=$(mirror_uri)
[ -n "$uri" ] || die "no Debian mirror found in this machine's apt configuration"

apt_dir=$build_dir/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/src"
: > "$apt_dir/status"
{
  echo "deb-src $uri $RAYLIB_SUITE main"
  [ "$GLFW_SUITE" = "$RAYLIB_SUITE" ] || echo "deb-src $uri $GLFW_SUITE main"
  echo "deb-src $uri unstable main"
} > "$apt_dir/sources.list"
apt_opts=(
  -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::State::status="$apt_dir/status"
  -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User="$(id -un)"
  -o Debug::NoLocking=1
)
say "reading source package lists"
apt-get "${apt_opts[@]}" -q update >/dev/null || die "apt-get update of the private source lists failed"

# Newest offered revision of an upstream version, e.g. 6.0 -> 6.0+ds-2.
pick_version() { # package upstream
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' |
    grep -E "^${2//./\\.}(\+[A-Za-z0-9.~]+)?-[A-Za-z0-9.+~]+$" | sort -V | tail -n 1 || true
}
raylib_version=$(pick_version raylib "$RAYLIB_UPSTREAM")
[ -n "$raylib_version" ] || die "source package raylib $RAYLIB_UPSTREAM ($RAYLIB_DEBIAN or another revision) is not offered by $RAYLIB_SUITE or unstable"
glfw_version=$(pick_version glfw3 "$GLFW_UPSTREAM")
[ -n "$glfw_version" ] || die "source package glfw3 $GLFW_UPSTREAM ($GLFW_DEBIAN or another revision) is not offered by $GLFW_SUITE or unstable"

src=$apt_dir/src
rm -rf "$src" && mkdir -p "$src"
say "fetching raylib $raylib_version and glfw3 $glfw_version"
(cd "$src" && apt-get "${apt_opts[@]}" -q source "raylib=$raylib_version" "glfw3=$glfw_version" >/dev/null) ||
  die "apt-get source raylib=$raylib_version glfw3=$glfw_version failed"
raylib_src=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name 'raylib-*' | head -n 1)
glfw_src=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name 'glfw3-*' | head -n 1)
[ -d "$raylib_src" ] && [ -d "$glfw_src" ] || die "unpacked sources not found under $src"

jobs=$(nproc 2>/dev/null || echo 2)
rm -rf "$prefix"
mkdir -p "$prefix"

say "building GLFW (X11, static, PIC) into $prefix"
cmake -S "$glfw_src" -B "$src/build-glfw" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DGLFW_BUILD_X11=ON -DGLFW_BUILD_WAYLAND=OFF \
  -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF >/dev/null
cmake --build "$src/build-glfw" -j "$jobs" >/dev/null
cmake --install "$src/build-glfw" >/dev/null

say "building raylib (desktop, OpenGL 3.3, static, PIC) into $prefix"
cmake -S "$raylib_src" -B "$src/build-raylib" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_PREFIX_PATH="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DWITH_PIC=ON \
  -DPLATFORM=Desktop -DOPENGL_VERSION=3.3 -DUSE_EXTERNAL_GLFW=ON \
  -DBUILD_EXAMPLES=OFF >/dev/null
cmake --build "$src/build-raylib" -j "$jobs" >/dev/null
cmake --install "$src/build-raylib" >/dev/null

printf 'raylib %s\nglfw3 %s\n' "$raylib_version" "$glfw_version" > "$prefix/versions"
touch "$stamp"
say "done: raylib $raylib_version, glfw3 $glfw_version in $prefix"
