#!/usr/bin/env bash
# Installs, builds, makes the sample data (in a new or empty directory) and
# starts the forms program stand-in on it: scripts/run.sh [DATA_DIR]
set -euo pipefail
caller=$(pwd)
cd "$(dirname "$0")/.."
root=$(pwd)
data=${1:-demo}
[[ $data == /* ]] || data=$caller/$data
build=${ZEB_BUILD:-build}  # the build folder to use

scripts/install-deps.sh --programs
if [[ -f $build/CMakeCache.txt ]]; then
  # A build folder made before (a developer's, with tests) keeps its options;
  # only the programs are brought up to date.
  cmake --build "$build" -j "$(nproc)" --target zebforms ZEBMKT2 ZEBXCOM ZEBLASR zebsample
else
  scripts/build.sh "$build" -DZEB_WERROR=OFF -DZEB_TESTS=OFF -DZEB_BENCH=OFF
fi

[[ $build == /* ]] || build=$root/$build
bin=$build/bin
# A new or empty directory gets the sample set; one with files is the user's.
if [[ ! -d $data ]] || [[ -z $(ls -A "$data") ]]; then "$bin/zebsample" "$data"; fi
cd "$data"
exec "$bin/zebforms"
