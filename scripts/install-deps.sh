#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine (as root, or
# through sudo). Quick when everything is already there.
set -euo pipefail

packages=(cmake make g++ pkg-config libsqlite3-dev sqlite3 libncurses-dev libcairo2-dev fonts-urw-base35
          poppler-utils libgtest-dev
          libgmock-dev libbenchmark-dev tmux clang libclang-rt-14-dev libpq-dev postgresql)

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
