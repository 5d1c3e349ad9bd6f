#!/usr/bin/env bash
# Regenerates the pictures in docs/ from the scripts in docs/shots/: each script
# draws its screen in a real window and saves it to the PNG path it is given
# (docs/<script name>.png). Runs under a private Xvfb when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
make --no-print-directory build >/dev/null
dravel=${DRAVEL:-build/host/dravel}
run() { if [ -n "${DISPLAY:-}" ]; then "$@"; else scripts/with-xvfb.sh "$@"; fi; }
export LUA_PATH="$PWD/lua/?.lua;$PWD/docs/shots/lib/?.lua;$PWD/tests/e2e/?.lua;;"
for shot in docs/shots/*.lua; do
  [ -e "$shot" ] || continue
  out=docs/$(basename "$shot" .lua).png
  run "$dravel" "$shot" "$out"
  echo "wrote $out"
done
