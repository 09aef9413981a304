#!/usr/bin/env bash
# Installs, builds and runs every test: unit tests in a normal build and in
# an AddressSanitizer/UBSan build, the end-to-end tests in tmux, and a short
# fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
root=$(pwd)

scripts/install-deps.sh

echo "== normal build"
scripts/build.sh build
(cd build && ctest -j "$jobs" --output-on-failure --timeout 300)

echo "== sanitizer build"
scripts/build.sh build-asan -DZEB_SANITIZE=ON -DZEB_BENCH=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$root/tests/lsan.supp ctest -j "$jobs" --output-on-failure --timeout 600)

if [[ -x tests/e2e/run.sh ]]; then
  echo "== end-to-end tests"
  tests/e2e/run.sh build/bin
fi

if [[ -x tests/fuzz/run.sh ]]; then
  echo "== fuzzing"
  tests/fuzz/run.sh
fi
echo "all tests passed"
