# The installed package: zebsample makes the sample set in a new directory
# under the current one, zebforms started there shows the sample report, and
# F5 starts the ZEBLASR installed beside it. Installing needs root, so the
# package is installed (apt-get, which also checks its dependencies) only
# when the test runs as root in CI; anywhere else the test is skipped.
. "$(dirname "$0")/lib.sh"

if [ "$(id -u)" != 0 ] || [ "${CI:-}" != true ]; then
  echo "skipped: it installs the package, which it does only as root with CI=true"
  exit 0
fi
build=$(cd "$BIN/.." && pwd)
# The package of this build, made by its package test or made here.
version=$("$BIN/zebforms" --version | sed 's/.* //')
deb=$build/zeb-appraisal_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  cmake --build "$build" --target package >"$TMP/package.log" 2>&1 ||
    fail "no package: $(tail -n 20 "$TMP/package.log")"
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$TMP/apt.log" 2>&1 ||
  fail "apt-get install $deb: $(cat "$TMP/apt.log")"
[ "$(command -v zebforms)" = /usr/bin/zebforms ] || fail "zebforms is not /usr/bin/zebforms"

mkdir "$TMP/office"
start sh -c "cd '$TMP/office' && zebsample --comps 20 && cd zeb-sample && zebforms; echo ENDED; exec sleep 600"
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
wait_for "Data directory: $TMP/office/zeb-sample"
wait_for "98-0412"

keys F5
wait_for "F2-Printer Setup      F3-Load Laser Fonts      F7-Print"
# The module is the child of this session's zebforms, whatever else runs.
forms=$(pgrep -x -P "$(display '#{pane_pid}')" zebforms) || fail "no zebforms process"
laser=$(pgrep -x -P "$forms" ZEBLASR) || fail "zebforms started no ZEBLASR"
[ "$(readlink "/proc/$laser/exe")" = /usr/bin/ZEBLASR ] ||
  fail "ZEBLASR runs from $(readlink "/proc/$laser/exe")"
keys Escape
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
keys Escape
wait_for ENDED
