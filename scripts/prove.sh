#!/usr/bin/env bash
# Proves that the suite passes as a newcomer runs it: `make test` from N fresh clones of one
# revision, one after the other, while a parallel build keeps the machine busy, and a table of each
# run's result and time at the end. Exits non-zero when any run failed; the logs of every run stay
# in the results folder (the clones of passing runs are removed, those of failing runs kept with
# --keep-failed). Not part of `make test`: a run of N=5 takes hours.
#
#   scripts/prove.sh [-n N] [--repo REPO] [--rev REV] [--jobs J] [--load-jobs J]
#                    [--command CMD] [--load-command CMD] [--no-load] [--out DIR] [--keep-failed]
#
#   -n N              runs (default 5)
#   --repo REPO       what to clone (default: the repository this script is in)
#   --rev REV         the revision to check out in each clone (default: REPO's HEAD)
#   --jobs J          JOBS for make test (default: the Makefile's own)
#   --load-jobs J     make -j of the load build (default 4)
#   --command CMD     run CMD in each clone instead of make test (a dry check of this script)
#   --load-command C  the load: run C over and over in a throwaway clone instead of rebuilding it
#   --no-load         no load
#   --out DIR         results folder (default: a new folder under /tmp)
#   --keep-failed     keep the clone of a failing run beside its log
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runs=5 repo="" rev=HEAD jobs="" load_jobs=4 command="" load_command="" load=1 out="" keep_failed=0
usage() { sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    --repo) repo=$2; shift 2 ;;
    --rev) rev=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --load-jobs) load_jobs=$2; shift 2 ;;
    --command) command=$2; shift 2 ;;
    --load-command) load_command=$2; shift 2 ;;
    --no-load) load=0; shift ;;
    --out) out=$2; shift 2 ;;
    --keep-failed) keep_failed=1; shift ;;
    -h|--help) usage ;;
    *) echo "prove: unknown argument $1" >&2; usage ;;
  esac
done
case "$runs" in ''|*[!0-9]*|0) echo "prove: -n takes a count of runs" >&2; exit 2 ;; esac
[ -n "$repo" ] || repo=$(git -C "$here/.." rev-parse --show-toplevel)
# The revision as a commit, named once: every clone checks out the same one.
if commit=$(git -C "$repo" rev-parse --verify -q "$rev^{commit}" 2>/dev/null); then rev=$commit; fi
[ -n "$command" ] || command="make test${jobs:+ JOBS=$jobs}"
[ -n "$load_command" ] || load_command="rm -rf build-load && make build BUILD=build-load JOBS=$load_jobs"
if [ -n "$out" ]; then mkdir -p "$out"; else out=$(mktemp -d /tmp/dravel-prove.XXXXXX); fi
out=$(cd "$out" && pwd)

# The runs start from a clean environment of make's: nothing of a calling make leaks into them.
unset MAKEFLAGS MFLAGS MAKELEVEL MAKEOVERRIDES
for name in $(compgen -e); do
  case "$name" in DRAVEL_*) unset "$name" ;; esac
done

clone() {   # clone DIR: a fresh clone of the revision
  git clone --quiet --no-checkout "$repo" "$1"
  git -C "$1" checkout --quiet --detach "$rev"
}

loader=
stop_load() {
  if [ -n "$loader" ]; then
    kill -TERM -- "-$loader" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 -- "-$loader" 2>/dev/null || break; sleep 0.2; done
    kill -KILL -- "-$loader" 2>/dev/null || true
    loader=
  fi
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ "$load" = 1 ]; then
  clone "$out/load"
  : >"$out/load.log"
  # In a session of its own, so that stopping it stops every process of the build.
  PROVE_LOAD="$load_command" setsid bash -c '
    cd "$1"
    while :; do
      if bash -c "$PROVE_LOAD" >>"$2" 2>&1; then echo "load: done" >>"$2"; else echo "load: failed" >>"$2"; fi
    done' prove-load "$out/load" "$out/load.log" </dev/null &
  loader=$!
fi

echo "prove: $runs run(s) of '$command' from fresh clones of $repo at $rev" \
     "$([ "$load" = 1 ] && echo "while '$load_command' runs in a loop" || echo "with no load")"
echo "prove: results in $out"
results=()
failed=0
for i in $(seq "$runs"); do
  dir="$out/clone-$i" log="$out/run-$i.log"
  start=$(date +%s)
  status=0
  { clone "$dir" && (cd "$dir" && bash -c "$command"); } </dev/null >"$log" 2>&1 || status=$?
  took=$(( $(date +%s) - start ))
  if [ "$status" = 0 ]; then
    result=pass
    rm -rf "$dir"
  else
    result="FAIL ($status)"
    failed=$((failed + 1))
    [ "$keep_failed" = 1 ] || rm -rf "$dir"
  fi
  results+=("$(printf '%-4s %-10s %4d:%02d  %s' "$i" "$result" $((took / 60)) $((took % 60)) "$log")")
  echo "prove: run $i: $result in $((took / 60)):$(printf %02d $((took % 60)))"
done
stop_load
rm -rf "$out/load"

echo
printf '%-4s %-10s %7s  %s\n' run result time log
printf '%s\n' "${results[@]}"
if [ "$load" = 1 ]; then
  echo "load: $(grep -c '^load: done' "$out/load.log" || true) build(s) done," \
       "$(grep -c '^load: failed' "$out/load.log" || true) failed ($out/load.log; the last one, stopped" \
       "with the runs, is not counted)"
fi
for i in $(seq "$runs"); do
  case "${results[$((i - 1))]}" in
    *FAIL*) echo; echo "run $i failed; the end of its log ($out/run-$i.log):"
            grep -A30 'tests FAILED' "$out/run-$i.log" | head -40 || true
            tail -15 "$out/run-$i.log" ;;
  esac
done
[ "$failed" = 0 ]
