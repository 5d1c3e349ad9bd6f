#!/usr/bin/env bash
# Runs libFuzzer targets of a sanitizer build for a bounded time each and
# prints one line per target. Any crash, sanitizer report, broken invariant,
# hang or leak fails the run, and the failing input is shown: its path (under
# <build>/fuzz/artifacts/<name>/) and a hex dump.
#
# Usage: scripts/fuzz.sh [--fresh] BUILD_DIR SECONDS_PER_TARGET [NAME...]
#   --fresh  start from a fresh copy of the committed seeds, thrown away
#            afterwards, so that every run starts alike (`make test`);
#            without it the corpus under <build>/fuzz/corpus/<name> keeps
#            what earlier runs found (longer campaigns, `make fuzz`).
#   NAME     targets to run (<build>/tests/fuzz/<NAME>_fuzz); default: all.
# The seeds are tests/fuzz/seeds/<name>/, or $DRAVEL_FUZZ_SEEDS/<name>/.
set -euo pipefail

fresh=0
if [ "${1:-}" = --fresh ]; then fresh=1; shift; fi
[ $# -ge 2 ] || { echo "usage: $0 [--fresh] BUILD_DIR SECONDS [NAME...]" >&2; exit 2; }
build=$(cd "$1" && pwd)
seconds=$2
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seeds=${DRAVEL_FUZZ_SEEDS:-$here/tests/fuzz/seeds}
if [ $# -eq 0 ]; then
  list=$build/tests/fuzz/targets.txt
  [ -f "$list" ] || { echo "fuzz: no fuzz targets in $build (configure it with DRAVEL_FUZZ=ON)" >&2; exit 1; }
  set -- $(sed 's/_fuzz$//' "$list")
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The input libFuzzer kept, as a path and a hex dump (the first KiB).
show_input() {
  local input=$1 size
  size=$(stat -c %s "$input")
  echo "  failing input: $input ($size bytes)"
  od -A x -t x1z -v -N 1024 "$input" | sed 's/^/    /'
  [ "$size" -le 1024 ] || echo "    ... (first 1024 of $size bytes)"
}

status=0
for name in "$@"; do
  artifacts=$build/fuzz/artifacts/$name
  log=$build/fuzz/$name.log
  if [ $fresh = 1 ]; then
    corpus=$scratch/$name
    mkdir -p "$corpus"
    [ ! -d "$seeds/$name" ] || cp -R "$seeds/$name/." "$corpus/"
    inputs=("$corpus")
  else
    corpus=$build/fuzz/corpus/$name
    mkdir -p "$corpus"
    # New inputs go to the first folder, the build tree's; the seeds stay as committed.
    inputs=("$corpus" "$seeds/$name")
  fi
  mkdir -p "$artifacts"
  start=$(find "${inputs[@]}" -type f 2>/dev/null | wc -l)
  if "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "${inputs[@]}" >"$log" 2>&1; then
    runs=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log")
    count=$(find "$corpus" -type f | wc -l)
    printf 'fuzz %-13s clean: %s runs in %s s, corpus from %s to %s inputs\n' "$name" "$runs" "$seconds" "$start" "$count"
  else
    status=1
    printf 'fuzz %-13s FAILED (log %s):\n' "$name" "$log"
    grep -aoE '(INFO: Seed:|==[0-9]+== ?ERROR|[^ ]*: runtime error|[^ ]*: invariant broken|SUMMARY).{0,200}' "$log" |
      head -n 20 | sed 's/^/  /'
    input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
    if [ -n "$input" ] && [ -f "$input" ]; then
      show_input "$input"
    else
      echo "  no failing input was written"
    fi
  fi
done
exit $status
