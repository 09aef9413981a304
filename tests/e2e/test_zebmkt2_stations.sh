# Two stations on one data directory: zebforms in two terminals, ZEBMKT2
# on the same report in both. Different comparables changed and saved in
# turn are both there after a restart; the same comparable changed at both
# makes the second save ask which to keep, showing the other station's
# text, and N keeps the other station's.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 20 >/dev/null || fail "zebsample failed"
FORMS="cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"

# Each station a session of its own on the test's tmux server: a is the
# one lib.sh's keys, screen and wait_for reach.
start_station() {
  tm start-server \; set-option -g exit-empty off \; set-option -g default-terminal "$E2E_TERM" \; \
    new-session -d -s "$1" -x 80 -y 25 -c "$TMP" -e ZEB_ESC_DELAY_MS=50 -- sh -c "$FORMS"
}
keys() { tm send-keys -t a -- "$@"; }
screen() { tm capture-pane -p -t a; }
keys_b() { tm send-keys -t b -- "$@"; }
wait_for_b() {
  for _ in $(seq 100); do
    tm capture-pane -p -t b 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "--- station b:"
  tm capture-pane -p -t b
  fail "station b never saw: $1"
}
# The save at the end: no comps stored, the market report saved.
save_b() {
  keys_b Escape
  wait_for_b "Save COMPS ? (Y/N) Y"
  keys_b n
  wait_for_b "Save Market Data Analysis Report? (Y/N) Y"
  keys_b y
}

start_station a
wait_for "98-0431"
start_station b
wait_for_b "98-0431"

# Both open the second report; a starts on comparable 4, b on 5.
keys Down F2
wait_for "COMPARABLE #4"
keys_b Down F2
wait_for_b "COMPARABLE #4"
keys "4 Oak St" Down Down Down 100000 Enter
keys_b Right "5 Oak St" Down Down Down 200000 Enter
save_market_report "98-0431"
save_b
wait_for_b "98-0431"
tm capture-pane -p -t b | grep -qF "saved at another station" && fail "b was asked about a comparable only it changed"

# After a restart both comparables are there.
keys F2
wait_for "COMPARABLE #4"
screen | grep "Price│" | grep -F '$_100,000' | grep -qF '$_200,000' || fail "a price was lost"
screen | grep "Addr │" | grep -F '4 Oak St' | grep -qF '5 Oak St' || fail "an address was lost"
keys Escape
wait_for "98-0431"

# Both change comparable 6's price; a saves first, then b is asked.
keys F2
wait_for "COMPARABLE #4"
keys_b F2
wait_for_b "COMPARABLE #4"
# Right on an empty field goes to the next column: along the proximity row.
keys Down Down Right Right Down 300000 Enter
keys_b Down Down Right Right Down 333000 Enter
save_market_report "98-0431"
save_b
wait_for_b 'COMP 6 saved at another station: "300000". Keep yours "333000"? (Y/N) Y'
keys_b n
wait_for_b "98-0431"

keys F2
wait_for "COMPARABLE #4"
screen | grep "Price│" | grep -F '$_100,000' | grep -F '$_200,000' | grep -qF '$_300,000' ||
  fail "the other station's price of comparable 6 was not kept"
keys Escape
wait_for "98-0431"
keys Escape
wait_for ENDED
