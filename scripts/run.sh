#!/usr/bin/env bash
# Installs, builds, makes the sample data (once) and starts the forms program
# stand-in on it: scripts/run.sh [DATA_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
data=${1:-demo}

scripts/install-deps.sh
scripts/build.sh build -DZEB_BENCH=OFF

if [[ -x build/bin/zebforms ]]; then
  [[ -d $data ]] || build/bin/zebsample "$data"
  cd "$data"
  exec "$root/build/bin/zebforms"
fi
exec build/bin/zebkeys
