#!/usr/bin/env bash
# Installs and uninstalls dravel from a build tree, for `make install` and
# `make uninstall`; `make deb` stages through the same install.
#   scripts/install.sh install   <build-dir> <prefix> [--strip]
#   scripts/install.sh uninstall <prefix>
# DESTDIR, when set, is put before every path written or removed.
# The install keeps its list of files (relative to the prefix) in
# share/dravel/installed-files; the uninstall removes exactly those files, the
# list itself, and the folders of dravel's own that are left empty.
set -euo pipefail

die() { printf '%s\n' "$*" >&2; exit 1; }
list=share/dravel/installed-files

case "${1:-}" in
install)
  [ $# -ge 3 ] || die "usage: $0 install <build-dir> <prefix> [--strip]"
  build=$2 prefix=${3%/} strip=${4:-}
  [ -x "$build/host/dravel" ] || die "install: $build/host/dravel is not built (make build)"
  root=${DESTDIR:-}$prefix
  cmake --install "$build" --prefix "$prefix" ${strip:+--strip} >/dev/null
  mkdir -p "$root/share/dravel"
  # CMake's manifest: absolute paths, the last line without a line break.
  awk -v p="$prefix/" 'index($0, p) == 1 { print substr($0, length(p) + 1) }' "$build/install_manifest.txt" > "$root/$list"
  echo "installed $(wc -l < "$root/$list") files under ${DESTDIR:-}$prefix"
  ;;
uninstall)
  [ $# -ge 2 ] || die "usage: $0 uninstall <prefix>"
  prefix=${2%/}
  root=${DESTDIR:-}$prefix
  [ -f "$root/$list" ] || die "uninstall: no dravel installed under $root ($list is missing)"
  count=0
  while IFS= read -r file; do
    case "$file" in ''|/*|*..*) continue ;; esac      # only paths inside the prefix
    if [ -e "$root/$file" ] || [ -L "$root/$file" ]; then rm -f -- "$root/$file"; count=$((count + 1)); fi
    # Folders of dravel's own (share/dravel/..., share/lua/5.1/<name>/...) go when empty.
    dir=${file%/*}
    while [ "$dir" != "$file" ] && { [[ $dir == share/dravel* ]] || [[ $dir == share/lua/5.1/* ]]; }; do
      rmdir -- "$root/$dir" 2>/dev/null || break
      file=$dir dir=${dir%/*}
    done
  done < "$root/$list"
  rm -f -- "$root/$list"
  rmdir -- "$root/share/dravel" 2>/dev/null || true
  echo "removed $count files from $root"
  ;;
*)
  die "usage: $0 install <build-dir> <prefix> [--strip] | uninstall <prefix>"
  ;;
esac
