#!/usr/bin/env bash
# Installs and uninstalls dravel from a build tree, for `make install` and
# `make uninstall`; `make deb` stages through the same install.
#   scripts/install.sh install   <build-dir> <prefix> [--strip]
#   scripts/install.sh uninstall <prefix>
# DESTDIR, when set, is put before every path written or removed.
# The install keeps its list of files (relative to the prefix) in
# share/dravel/installed-files, and the folders it made (the prefix and its
# parents too, when it made them) in share/dravel/installed-folders; the
# uninstall removes exactly those files, the lists, the folders of dravel's
# own that are left empty, and each folder the install made that is empty
# again. A folder that was there before the install always stays.
set -euo pipefail

die() { printf '%s\n' "$*" >&2; exit 1; }
list=share/dravel/installed-files
folders=share/dravel/installed-folders

# The folders of "$prefix" and above it, one a line, the prefix first.
prefix_and_parents() {
  local dir=$1
  while [ -n "$dir" ]; do
    printf '%s\n' "$dir"
    case "$dir" in */*) dir=${dir%/*} ;; *) dir= ;; esac
  done
}

case "${1:-}" in
install)
  [ $# -ge 3 ] || die "usage: $0 install <build-dir> <prefix> [--strip]"
  build=$2 prefix=${3%/} strip=${4:-}
  [ -x "$build/host/dravel" ] || die "install: $build/host/dravel is not built (make build)"
  root=${DESTDIR:-}$prefix
  # Which folders the install makes: those of a trial install into a scratch
  # root that are not there yet (deepest first, as they are to be removed).
  trial=$(mktemp -d)
  trap 'rm -rf "$trial"' EXIT
  DESTDIR=$trial cmake --install "$build" --prefix "$prefix" >/dev/null
  made=$({ (cd "$trial$prefix" && find . -mindepth 1 -type d | sed "s|^\.|$prefix|"); prefix_and_parents "$prefix"; } |
         while IFS= read -r dir; do [ -e "${DESTDIR:-}$dir" ] || printf '%s\n' "$dir"; done | LC_ALL=C sort -r)
  cmake --install "$build" --prefix "$prefix" ${strip:+--strip} >/dev/null
  mkdir -p "$root/share/dravel"
  # CMake's manifest: absolute paths, the last line without a line break.
  awk -v p="$prefix/" 'index($0, p) == 1 { print substr($0, length(p) + 1) }' "$build/install_manifest.txt" > "$root/$list"
  printf '%s' "${made:+$made
}" > "$root/$folders"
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
  made=$(cat -- "$root/$folders" 2>/dev/null || true)
  rm -f -- "$root/$list" "$root/$folders"
  rmdir -- "$root/share/dravel" 2>/dev/null || true
  # The folders the install made, where they are empty again: only the
  # prefix, folders inside it and its parents, never a path with "..".
  while IFS= read -r dir; do
    case "$dir" in ''|/*/../*|*/..|/*/./*|*/.) continue ;; esac
    case "$prefix/" in "$dir"/*) ;; *) case "$dir/" in "$prefix"/*) ;; *) continue ;; esac ;; esac
    rmdir -- "${DESTDIR:-}$dir" 2>/dev/null || true
  done <<< "$made"
  echo "removed $count files from $root"
  ;;
*)
  die "usage: $0 install <build-dir> <prefix> [--strip] | uninstall <prefix>"
  ;;
esac
