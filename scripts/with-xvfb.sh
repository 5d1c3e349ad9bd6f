#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server (1280x800, 24-bit),
# started for it and stopped afterwards, and DRAVEL_PRIVATE_DISPLAY set to the
# same name so that a test knows the server is its own. Xvfb picks a free
# display number itself (-displayfd), so several of these can start at once.
#
# DRAVEL_REAL_DISPLAY=1 runs the command on the display DISPLAY names instead
# (tests then move that display's pointer and skip what would change its
# keymap or clipboard).
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }

if [ "${DRAVEL_REAL_DISPLAY:-}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
  unset DRAVEL_PRIVATE_DISPLAY
  exec "$@"
fi

dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
if ! read -r -t 20 number <"$dir/display"; then
  echo "with-xvfb: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=:$number DRAVEL_PRIVATE_DISPLAY=:$number "$@"
