#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine (as root, or
# through sudo). Quick when everything is already there.
#   scripts/install-deps.sh             everything: programs, tests, fuzzing
#   scripts/install-deps.sh --programs  only what building the programs needs
set -euo pipefail

programs=(cmake make g++ pkg-config libsqlite3-dev libncurses-dev libcairo2-dev fonts-urw-base35
          libpq-dev libeigen3-dev)
testing=(sqlite3 poppler-utils libgtest-dev libgmock-dev libbenchmark-dev tmux clang libclang-rt-14-dev
         dpkg-dev lintian postgresql)

packages=("${programs[@]}")
case ${1:-} in
  --programs) ;;
  "") packages+=("${testing[@]}") ;;
  *) echo "usage: $0 [--programs]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
