#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server (1280x800, 24-bit,
# or XVFB_SCREEN as WIDTHxHEIGHTxDEPTH),
# started for it and stopped afterwards. Xvfb picks a free display number
# itself (-displayfd), so several of these can start at the same moment.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }

dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x800x24}" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
if ! read -r -t 20 number <"$dir/display"; then
  echo "with-xvfb: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=:$number "$@"
