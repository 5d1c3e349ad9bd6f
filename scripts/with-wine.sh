#!/usr/bin/env bash
# Runs a command that starts Windows programs under Wine: in a private Xvfb
# (1920x1080, room for the largest example window) and the Wine folder named by
# WINEPREFIX (made on first use). Wine's background services and its desktop
# start before the command and stay up through it, so that no captured run
# starts one and hands it its pipes, and stop before the display does, however
# the run ends (a failed start too).
#
# DRAVEL_WINE_KEEPER_DELAY=seconds holds back the start of the desktop's keeper
# (below) by that long: the test of this script sets it to stand for a loaded
# machine.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: WINEPREFIX=folder $0 command [args...]" >&2; exit 2; }
: "${WINEPREFIX:?WINEPREFIX names the private Wine folder}"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${DRAVEL_WINE_DISPLAY:-}" ]; then
  exec env DRAVEL_WINE_DISPLAY=1 XVFB_SCREEN=1920x1080x24 "$here/with-xvfb.sh" "$0" "$@"
fi
mkdir -p "$WINEPREFIX"                 # wineserver needs the folder; wine fills it
keeper=
# Ends the session: the keeper (and what it started: its delay or its command
# interpreter), the server, and then waits, at most 10 s, until the keeper's
# processes are gone, so that nothing of the session outlives the script.
stop() {
  local left=""
  if [ -n "$keeper" ]; then
    left="$keeper $(pgrep -P "$keeper" 2>/dev/null | tr '\n' ' ' || true)"
    kill $left 2>/dev/null || true
    wait "$keeper" 2>/dev/null || true
  fi
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  local pid tries=100
  for pid in $left; do
    while [ $tries -gt 0 ] && [ -d "/proc/$pid" ] && ! grep -q '^State:.Z' "/proc/$pid/status" 2>/dev/null; do
      tries=$((tries - 1))
      sleep 0.1
    done
  done
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
wineserver -p
wine cmd /c ver </dev/null >/dev/null 2>&1
# A program that crashes would start Wine's debugger, which takes over the
# program's output pipes and never ends: the test reading them would wait for
# its timeout instead of failing at once. The debugger named here does
# nothing; Wine's "Unhandled ..." line on the program's stderr reports the crash.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d 'cmd /c rem' /f \
  </dev/null >/dev/null 2>&1
# The desktop's process (explorer.exe) ends a second after its last other user,
# and the next window program starts it again with that program's standard
# streams: a test reading a captured run's output to its end would then wait
# for as long as any other Windows program keeps the desktop in use. A command
# interpreter paused on a pipe that never delivers stays a user of the desktop
# for the whole session (the command starts once it has said so); the
# server's end stops it. Both pipes are opened here, before the keeper starts,
# and their names go at once: the keeper gets open descriptors, so that
# however late it starts it finds its pipes.
keep=$(mktemp -d)
mkfifo "$keep/never" "$keep/said"
exec 4<>"$keep/said" 5<>"$keep/never"
rm -rf "$keep"
{
  if [ -n "${DRAVEL_WINE_KEEPER_DELAY:-}" ]; then sleep "$DRAVEL_WINE_KEEPER_DELAY"; fi
  code=0
  wine cmd /c "echo ready&pause" <&5 >&4 2>/dev/null 4>&- 5>&- || code=$?
  echo "ended $code" >&4               # says so at once when the interpreter could not start
} &
keeper=$!
exec 5<&-
said=
read -r -t 60 -u 4 said || true
case "$said" in
  ready*) ;;
  ended*) echo "with-wine: Wine's command interpreter ended before it said it was ready" >&2; exit 1 ;;
  *) echo "with-wine: Wine's command interpreter did not say it was ready within 60 s" >&2; exit 1 ;;
esac
exec 4<&-
status=0
"$@" || status=$?
exit $status
