#!/usr/bin/env bash
# Builds the libFuzzer targets (every *_fuzz.cpp) with clang in build-fuzz,
# the libraries instrumented too, and runs each on its seed corpus. The
# targets run side by side, as many at a time as there are cores, for a
# share of the time given, so the whole run takes about that long.
# Exits non-zero when a target finds a crash, a sanitizer report or a
# failed check. The mutations follow ZEB_FUZZ_SEED (default 1), so a run
# repeats the one before it on the same seeds and a finding can be
# replayed; another seed explores elsewhere.
#   tests/fuzz/run.sh [seconds in all, default 90]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
budget=${1:-90}
seed=${ZEB_FUZZ_SEED:-1}
build="$root/build-fuzz"
mapfile -t targets < <(cd "$root" && find . -name '*_fuzz.cpp' -not -path './build*' \
  -printf '%f\n' | sed 's/\.cpp$//' | sort)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DZEB_FUZZ=ON -DZEB_TESTS=OFF \
  -DZEB_BENCH=OFF -DZEB_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

slots=$(nproc)
((slots > ${#targets[@]})) && slots=${#targets[@]}
rounds=$(((${#targets[@]} + slots - 1) / slots))
seconds=$((budget / rounds))
((seconds < 5)) && seconds=5

# Runs one target; its log and any findings stay in its work folder.
fuzz() {
  local target=$1
  local corpus="$root/tests/fuzz/corpus/${target%_fuzz}"
  local work="$build/fuzz-work/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  # Inputs as long as the longest seed (a keyed file needs whole pages).
  local max_len=4096 longest
  longest=$(find "$corpus" -type f -printf '%s\n' 2>/dev/null | sort -n | tail -n 1)
  [[ -n $longest ]] && ((longest > max_len)) && max_len=$longest
  # New inputs go to the work folder; the committed seeds stay as they are.
  # fontconfig and cairo keep caches for the life of the process (the PDF
  # printer's faces): not leaks of ours.
  if LSAN_OPTIONS=suppressions=$root/tests/lsan.supp "$build/fuzz/$target" -seed="$seed" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -artifact_prefix="$work/artifacts/" "$work/corpus" "$corpus" > "$work/log.txt" 2>&1; then
    echo "== $target (${seconds}s): $(grep -E '^#[0-9]+.*DONE' "$work/log.txt" | tail -n 1)"
  else
    echo "== $target: finding, see $work/log.txt and $work/artifacts/"
    tail -n 40 "$work/log.txt"
    return 1
  fi
}

status=0
running=0
for target in "${targets[@]}"; do
  if ((running == slots)); then
    wait -n || status=1
    ((running--))
  fi
  fuzz "$target" &
  ((++running))
done
while ((running > 0)); do
  wait -n || status=1
  ((running--))
done
exit $status
