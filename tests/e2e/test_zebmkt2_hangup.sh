# ZEBMKT2 whose terminal goes away with unsaved work: typed into comparable
# 4 and into the comments on market page, then the tmux session is killed
# (SIGHUP). Nothing reached ADDM.DAT; REPORT02.MKR holds the work. The next
# start from zebforms asks, Y puts the work back, the save stores it.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 5 >/dev/null || fail "zebsample failed"
FORMS="cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
# The records' text as zebdump shows it, its lines joined.
stored() { "$BIN/zebdump" "$DATA/ADDM.DAT" | grep -E '^  [0-9A-F]{4}  ' | cut -c58- | tr -d '\n'; }
before=$(stored)

start sh -c "$FORMS"
wait_for "98-0431"
keys Down F2
wait_for "COMPARABLE #4"
keys "77 Hangup Ln" Down Down Down 123456 Enter
keys PgDn PgDn
wait_for "COMMENTS ON MARKET APPROACH"
keys "Typed before the hangup"
wait_for "Typed before the hangup"
tm kill-session  # the terminal closes: SIGHUP
wait_file "$DATA/REPORT02.MKR"
[ "$(stored)" = "$before" ] || fail "the hang-up wrote into ADDM.DAT"

start sh -c "$FORMS"
wait_for "98-0431"
keys Down F2
wait_for "Unsaved changes from "
screen | grep -qF " were kept. Restore them? (Y/N)" || fail "no restore question"
keys y
wait_for "77 Hangup Ln"
screen | grep "Price│" | grep -qF '$_123,456' || fail "the price was not restored"
keys PgDn PgDn
wait_for "Typed before the hangup"
save_market_report "98-0431"
[ -e "$DATA/REPORT02.MKR" ] && fail "the recovery file is still there after the save"
stored | grep -qF "Typed before the hangup" || fail "the comment was not stored"
stored | grep -qF "77 Hangup Ln" || fail "the comparable was not stored"
keys Escape
wait_for ENDED
