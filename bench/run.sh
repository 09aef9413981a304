#!/usr/bin/env bash
# bench/run.sh [--server CONNINFO] [--quick] [--build DIR]: builds the Release
# benchmarks (in build-release unless named) and runs them all on this
# machine, each ours and its reference by turns in one run; prints their
# own reports, then a table of the figures and one line per figure:
#   RATIO name ours reference ratio
# where the ratio is our speed over the reference's (1 is parity; for bytes
# and memory the reference's over ours). --server adds the comp search on a
# PostgreSQL server (server_comp_scan_100k); --quick runs small sizes (a
# smoke run: the names carry those sizes). A benchmark of bench/ that is
# not named here and prints RATIO lines is run too (without arguments).
set -euo pipefail
cd "$(dirname "$0")/.."
server="" quick="" dir=build-release
while (($#)); do
  case $1 in
    --server) server=${2:?--server needs a connection string}; shift 2 ;;
    --quick) quick=1; shift ;;
    --build) dir=${2:?--build needs a directory}; shift 2 ;;
    *) echo "usage: bench/run.sh [--server CONNINFO] [--quick] [--build DIR]" >&2; exit 2 ;;
  esac
done
big=1000000 small=100000 rounds=3
[[ -n $quick ]] && big=20000 small=5000 rounds=1

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DZEB_TESTS=ON -DZEB_BENCH=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" >/dev/null
bin=$dir/bin
work=$(mktemp -d "${TMPDIR:-/tmp}/zeb-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$work/log

run() {
  echo "== ${*##*/}" >&2
  "$@" | tee -a "$log"
}

run "$bin/recordmgr_bench" "$big" "$work"
run "$bin/comps_bench" "$big" "$work"
run "$bin/bulk_bench" "$big" "$work/bulk" "$rounds"
run "$bin/terminal_bench"
if [[ -n $server ]]; then
  mkdir -p "$work/server"
  ZEB_DATABASE=$server run "$bin/comps_bench" "$small" "$work/server"
fi
for b in "$bin"/*_bench; do
  case ${b##*/} in
    recordmgr_bench | comps_bench | bulk_bench | terminal_bench | recordmgr_server_bench | zebmkt2_bench) ;;
    *) if grep -q "RATIO" "$b"; then run "$b"; fi ;;
  esac
done

echo
printf '%-24s %14s %14s %8s\n' figure ours reference ratio
grep '^RATIO ' "$log" | while read -r _ name ours reference ratio; do
  printf '%-24s %14s %14s %8s\n' "$name" "$ours" "$reference" "$ratio"
done
echo
grep '^RATIO ' "$log"
