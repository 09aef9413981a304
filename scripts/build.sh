#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh [DIR] [cmake options...]
# Warnings are errors here, and the tests and benchmarks are built, unless
# the options given say otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEB_WERROR=ON -DZEB_TESTS=ON \
  -DZEB_BENCH=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
