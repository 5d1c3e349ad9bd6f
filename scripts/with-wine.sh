#!/usr/bin/env bash
# Runs a command that starts Windows programs under Wine: in a private Xvfb
# (1920x1080, room for the largest example window) and the Wine folder named by
# WINEPREFIX (made on first use). Wine's background services start before the
# command, so that no captured run inherits their pipes, and stop before the
# display does.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: WINEPREFIX=folder $0 command [args...]" >&2; exit 2; }
: "${WINEPREFIX:?WINEPREFIX names the private Wine folder}"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${DRAVEL_WINE_DISPLAY:-}" ]; then
  exec env DRAVEL_WINE_DISPLAY=1 XVFB_SCREEN=1920x1080x24 "$here/with-xvfb.sh" "$0" "$@"
fi
mkdir -p "$WINEPREFIX"                 # wineserver needs the folder; wine fills it
wineserver -p
wine cmd /c ver </dev/null >/dev/null 2>&1
status=0
"$@" || status=$?
wineserver -k || true
wineserver -w || true
exit $status
