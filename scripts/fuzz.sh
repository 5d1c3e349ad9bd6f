#!/usr/bin/env bash
# Runs every libFuzzer target of a sanitizer build for a bounded time each,
# starting from its committed seeds (tests/fuzz/seeds/<name>/) and from the
# corpus that earlier runs grew in the build tree, and prints one line per
# target. Any crash, sanitizer report, broken invariant, hang or leak fails
# the run; libFuzzer keeps the input under <build>/fuzz/artifacts/<name>/.
#
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS_PER_TARGET
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
list=$build/tests/fuzz/targets.txt
[ -f "$list" ] || { echo "fuzz: no fuzz targets in $build (configure it with DRAVEL_FUZZ=ON)" >&2; exit 1; }

status=0
while read -r target; do
  [ -n "$target" ] || continue
  name=${target%_fuzz}
  corpus=$build/fuzz/corpus/$name
  artifacts=$build/fuzz/artifacts/$name
  log=$build/fuzz/$name.log
  mkdir -p "$corpus" "$artifacts"
  # New inputs go to the first folder, the build tree's; the seeds stay as committed.
  if "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$here/tests/fuzz/seeds/$name" \
      >"$log" 2>&1; then
    runs=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log")
    inputs=$(find "$corpus" -type f | wc -l)
    printf 'fuzz %-13s clean: %s runs in %s s, corpus %s inputs\n' "$name" "$runs" "$seconds" "$inputs"
  else
    status=1
    printf 'fuzz %-13s FAILED (log %s):\n' "$name" "$log"
    grep -aoE '(==[0-9]+== ?ERROR|[^ ]*: runtime error|[^ ]*: invariant broken|SUMMARY|Test unit written).{0,200}' "$log" |
      head -n 20 | sed 's/^/  /'
  fi
done <"$list"
exit $status
