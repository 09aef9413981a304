# Sourced by each end-to-end test: its own tmux server, sessions of exactly
# 80x25 running the real programs, keys in, captured screen text out.
# A test runs as `sh test_NAME.sh BIN_DIR` and exits non-zero on failure.

BIN=${1:?usage: sh test_NAME.sh BIN_DIR}
TMP=$(mktemp -d)
# tmux leaves its socket behind when the server is killed.
SOCKET=${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/zeb-e2e-$$
trap 'tm kill-server 2>/dev/null; rm -rf "$TMP" "$SOCKET"' EXIT

tm() { tmux -L "zeb-e2e-$$" -f /dev/null "$@"; }

# The terminal type the programs see (tmux sets TERM from default-terminal);
# E2E_TERM=tmux-256color runs the tests as tmux's own type.
E2E_TERM=${E2E_TERM:-xterm-256color}

# start COMMAND...: a detached 80x25 session running COMMAND in $TMP; a
# previous session is ended first.
start() {
  tm kill-session 2>/dev/null
  # exit-empty off: the server outlives the session just killed.
  tm start-server \; set-option -g exit-empty off \; \
    set-option -g default-terminal "$E2E_TERM" \; \
    new-session -d -x 80 -y 25 -c "$TMP" -e ZEB_ESC_DELAY_MS=50 -- "$@"
}

keys() { tm send-keys -- "$@"; }
screen() { tm capture-pane -p; }
# display FORMAT: a tmux format of the pane, such as #{cursor_flag}.
display() { tm display-message -p "$1"; }

fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  screen
  exit 1
}

# wait_for TEXT [SECONDS]: polls the screen until TEXT shows (10 seconds at
# most unless told); a fixed sleep is either slow or flaky.
wait_for() {
  for _ in $(seq $((${2:-10} * 10))); do
    screen 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "never saw: $1"
}

# wait_gone TEXT: polls the screen until TEXT no longer shows.
wait_gone() {
  for _ in $(seq 100); do
    screen 2>/dev/null | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "still see: $1"
}

# wait_file FILE: polls until FILE exists and is not empty.
wait_file() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "never got file: $1"
}

# save_market_report: Esc in ZEBMKT2, no comps stored, the market report
# saved, back in zebforms (showing TEXT, a file number).
save_market_report() {
  keys Escape
  wait_for "Save COMPS ? (Y/N) Y"
  keys n
  wait_for "Save Market Data Analysis Report? (Y/N) Y"
  keys y
  wait_for "$1"
}

# leave_market_unsaved: Esc in ZEBMKT2 with comparables 4-6 changed, nothing
# stored (no to each question), back in zebforms (showing the text $1).
leave_market_unsaved() {
  keys Escape
  wait_for "Save COMPS ? (Y/N) Y"
  keys n
  wait_for "Save Market Data Analysis Report? (Y/N) Y"
  keys n
  wait_for "Comp 4-6 has been MODIFIED and NOT SAVED would you like to SAVE?  (Y/N) Y"
  keys n
  wait_for "$1"
}
