#!/usr/bin/env bash
# A recorded fuzz campaign: every libFuzzer target of a sanitizer build runs
# at once, one process each at the lowest priority (nice 19, so that builds
# and tests on the machine keep theirs), until it has run RUNS inputs or
# SECONDS have passed, whichever comes first. Each keeps and grows its corpus
# under <build>/fuzz/corpus/<name> (the committed seeds are read too). The
# figures of each target's last run (executions, time, corpus, coverage,
# findings) are kept under <build>/fuzz/campaign/ and written as one table
# to <build>/fuzz/campaign.md; with --doc, the table replaces the one between
# the campaign markers of that file. Campaigns of some targets may be run
# apart: the table holds the last run of each.
#
# Usage: scripts/fuzz_campaign.sh [--doc FILE] BUILD_DIR RUNS SECONDS [NAME...]
# Exits non-zero when any target found a fault (its input is kept under
# <build>/fuzz/artifacts/<name>/).
set -euo pipefail

doc=
if [ "${1:-}" = --doc ]; then doc=$2; shift 2; fi
[ $# -ge 3 ] || { echo "usage: $0 [--doc FILE] BUILD_DIR RUNS SECONDS [NAME...]" >&2; exit 2; }
build=$(cd "$1" && pwd)
runs=$2
seconds=$3
shift 3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seeds=${DRAVEL_FUZZ_SEEDS:-$here/tests/fuzz/seeds}
if [ $# -eq 0 ]; then
  list=$build/tests/fuzz/targets.txt
  [ -f "$list" ] || { echo "fuzz: no fuzz targets in $build (configure it with DRAVEL_FUZZ=ON)" >&2; exit 1; }
  set -- $(sed 's/_fuzz$//' "$list")
fi

out=$build/fuzz/campaign
mkdir -p "$out"
marker=$out/.start-$$
touch "$marker"
trap 'rm -f "$marker"' EXIT
# One target's run; its row is written the moment it ends, from its own log.
run_target() { # name
  local name=$1 corpus=$build/fuzz/corpus/$1 artifacts=$build/fuzz/artifacts/$1 log=$out/$1.log
  local inputs begin result=clean status=0
  mkdir -p "$corpus" "$artifacts"
  inputs=("$corpus")
  [ ! -d "$seeds/$name" ] || inputs+=("$seeds/$name")
  begin=$(date +%s)
  nice -n 19 "$build/tests/fuzz/${name}_fuzz" -runs="$runs" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" "${inputs[@]}" >"$log" 2>&1 ||
    { result=FAILED; status=1; }
  local elapsed=$(( $(date +%s) - begin ))
  local executed last cov ft files bytes found when
  executed=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log" | tail -n 1)
  # The last status line libFuzzer printed: "#N ... cov: C ft: F corp: K/S ...".
  last=$(grep -aE '^#[0-9]+' "$log" | tail -n 1 || true)
  [ -n "$executed" ] || executed=$(sed -n 's/^#\([0-9]*\).*/\1/p' <<<"$last")
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  files=$(find "$corpus" -type f | wc -l)
  bytes=$(du -sb "$corpus" | cut -f1)
  found=$(find "$artifacts" -type f -newer "$marker" | wc -l)
  when=$(date -u -d "@$begin" '+%Y-%m-%d %H:%M')
  echo "| $name | $when | ${executed:-?} | $elapsed | $files ($bytes bytes) | ${cov:-?} | ${ft:-?} | $result ($found inputs kept) |" \
    >"$out/$name.row"
  printf 'campaign %-13s %s: %s runs in %s s, corpus %s inputs, cov %s, ft %s\n' "$name" "$result" \
    "${executed:-?}" "$elapsed" "$files" "${cov:-?}" "${ft:-?}"
  return $status
}

pids=()
for name in "$@"; do
  run_target "$name" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

# The table holds the last recorded run of every target of the build.
{
  echo "| target | started (UTC) | executions | seconds | corpus (files) | coverage (edges) | features | result |"
  echo "|---|---|---:|---:|---:|---:|---:|---|"
  listed=$(sed 's/_fuzz$//' "$build/tests/fuzz/targets.txt")
  for name in $listed; do
    if [ -f "$out/$name.row" ]; then cat "$out/$name.row"; else echo "| $name | not run | | | | | | |"; fi
  done
  # Targets run now that `make fuzz` does not list (the script's own test) come last.
  for name in "$@"; do
    grep -qx "$name" <<<"$listed" || cat "$out/$name.row"
  done
} >"$build/fuzz/campaign.md"

if [ -n "$doc" ]; then
  python3 - "$doc" "$build/fuzz/campaign.md" <<'EOF'
import sys
doc, table = sys.argv[1], open(sys.argv[2]).read()
text = open(doc).read()
begin, end = "<!-- campaign: begin -->", "<!-- campaign: end -->"
head, rest = text.split(begin, 1)
_, tail = rest.split(end, 1)
open(doc, "w").write(head + begin + "\n" + table + end + tail)
EOF
fi
exit $status
