# Two stations run ZEBXCOM on one report of one data directory at once:
# each changes a different section and saves in turn, and both changes are
# there when the module starts again; then both change the same section,
# and the second save shows the other station's text and asks which to keep.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 5 >/dev/null || fail "zebsample failed"

# on STATION COMMAND...: a tmux session named STATION; keys_on, screen_on
# and wait_on work on that station's terminal.
on() {
  name=$1
  shift
  tm start-server \; set-option -g exit-empty off \; \
    set-option -g default-terminal "$E2E_TERM" \; \
    new-session -d -s "$name" -x 80 -y 25 -c "$TMP" -e ZEB_ESC_DELAY_MS=50 -- "$@"
}
keys_on() { station=$1; shift; tm send-keys -t "$station" -- "$@"; }
screen_on() { tm capture-pane -p -t "$1"; }
wait_on() {
  for _ in $(seq 100); do
    screen_on "$1" 2>/dev/null | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  echo "FAIL: station $1 never showed: $2"
  screen_on "$1"
  exit 1
}
# xcom STATION: ZEBXCOM on the sample report, at the legal description.
xcom() {
  on "$1" sh -c "cd '$DATA' && '$BIN/ZEBXCOM' ZEB 0 5 1 13 REPORT01.RPT; echo ENDED; exec sleep 600"
  wait_on "$1" "LEGAL DESCRIPTION:"
}
# save_and_end STATION: Esc, Y to the save question; the module ends.
save_and_end() {
  keys_on "$1" Escape
  wait_on "$1" "Save Extended Comments? (Y/N) Y"
  keys_on "$1" Enter
  wait_on "$1" ENDED
  tm kill-session -t "$1"
}

# Different sections: A the legal description, B the site comments.
xcom A
xcom B
keys_on A IC "A-LEGAL "
wait_on A "A-LEGAL"
save_and_end A
keys_on B PgDn
wait_on B "NEIGHBORHOOD COMMENTS:"
keys_on B PgDn
wait_on B "SITE COMMENTS:"
keys_on B IC "B-SITE "
wait_on B "B-SITE"
save_and_end B

xcom A
wait_on A "A-LEGAL"
keys_on A PgDn
wait_on A "NEIGHBORHOOD COMMENTS:"
keys_on A PgDn
wait_on A "B-SITE"

# The same section: A saves first; B's save shows A's text and asks.
xcom B
keys_on A PgUp
wait_on A "NEIGHBORHOOD COMMENTS:"
keys_on A PgUp
wait_on A "LEGAL DESCRIPTION:"
keys_on A IC "A-AGAIN "
wait_on A "A-AGAIN"
keys_on B IC "B-ALSO "
wait_on B "B-ALSO"
save_and_end A
keys_on B Escape
wait_on B "Save Extended Comments? (Y/N) Y"
keys_on B Enter
wait_on B "Keep your text instead of the other station's? (Y/N) Y"
wait_on B "Another station saved this text meanwhile:"
wait_on B "A-AGAIN A-LEGAL"
keys_on B n
wait_on B ENDED
tm kill-session -t B

xcom A
wait_on A "A-AGAIN A-LEGAL"
screen_on A | grep -qF "B-ALSO" && { echo "FAIL: B's text was kept after N"; exit 1; }
keys_on A Escape
wait_on A "Save Extended Comments? (Y/N) Y"
keys_on A n
wait_on A "NOT SAVED would you like to SAVE?"
keys_on A n
wait_on A ENDED
exit 0
