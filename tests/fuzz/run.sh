#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a
# bounded time on its seed corpus. Exits non-zero when a target finds a
# crash, a sanitizer report or a failed check.
#   tests/fuzz/run.sh [seconds per target, default 60]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"
targets=(template_fuzz merge_fuzz)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DZEB_FUZZ=ON -DZEB_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  corpus="$root/tests/fuzz/corpus/${target%_fuzz}"
  work="$build/fuzz-work/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  echo "== $target for ${seconds}s"
  # New inputs go to the work folder; the committed seeds stay as they are.
  if ! "$build/laser/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
      -artifact_prefix="$work/artifacts/" "$work/corpus" "$corpus" \
      > "$work/log.txt" 2>&1; then
    echo "$target: finding, see $work/log.txt and $work/artifacts/"
    tail -n 40 "$work/log.txt"
    status=1
  else
    tail -n 2 "$work/log.txt"
  fi
done
exit $status
