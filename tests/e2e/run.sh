#!/bin/sh
# Runs every tests/e2e/test_*.sh against the programs in BIN_DIR; a failing
# test's output is shown, a passing one's dropped; a test that cannot run
# here prints "skipped: WHY" and exits 0. The last line counts them.
bin=$(cd "${1:?usage: run.sh BIN_DIR}" && pwd) || exit 2
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v tmux >/dev/null; then
  echo "tmux is needed for the end-to-end tests"
  echo "0 passed, 1 failed"
  exit 1
fi
passed=0
failed=0
skipped=0
for test in "$here"/test_*.sh; do
  name=$(basename "$test" .sh)
  if output=$(sh "$test" "$bin" 2>&1); then
    case $output in
      skipped:*) skipped=$((skipped + 1)); echo "skip $name (${output#skipped: })" ;;
      *) passed=$((passed + 1)); echo "pass $name" ;;
    esac
  else
    failed=$((failed + 1))
    echo "FAIL $name"
    printf '%s\n' "$output" | sed 's/^/    /'
  fi
done
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
