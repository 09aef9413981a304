# ZEBMKT2 from the forms program on the sample's second report (no
# comparables 4-6 yet): a sale price and three adjustments in comparable 4
# give its net, gross and adjusted price; PgDn leads through page 2 and the
# comment pages to the summary; Esc, N to the comp offer and Y to the save
# question store it all; the next start shows the same figures; a start
# with the recompute flag counts as a change and asks both exit questions.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 20 >/dev/null || fail "zebsample failed"
[ -x "$BIN/ZEBMKT2" ] || fail "ZEBMKT2 is not in $BIN beside zebforms"

# Started without its seven arguments it says so and ends, touching nothing.
before=$(ls -l "$DATA")
( cd "$DATA" && "$BIN/ZEBMKT2" ZEB REPORT02.RPT 0 >"$TMP/out" 2>"$TMP/err" )
[ $? -eq 1 ] || fail "ZEBMKT2 with three arguments should end with status 1"
[ "$(wc -l <"$TMP/err")" -eq 1 ] || fail "expected one line on standard error: $(cat "$TMP/err")"
[ ! -s "$TMP/out" ] || fail "nothing should go to standard output"
[ "$before" = "$(ls -l "$DATA")" ] || fail "the data directory changed"

start sh -c "cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "98-0431"
keys Down F2
wait_for "COMPARABLE #4"
wait_for "Press ALT-F2 to search comparable database"

# Price of comparable 4, then the location, view and design adjustments.
keys Down Down Down 100000 Enter
keys Down Down Down Down Down Right 5000 Enter
keys Right -2000 Enter
keys Right 20000 Enter
wait_for "Net Adj. (total) │X(+) _(-) \$ __23,000│"
wait_for "Gro% Net% & Value│27%  23% \$ __123,000│"
screen | grep -q "Loc  │Suburban___│___________ __+5,000│" || fail "the location adjustment has no sign"

# Page 2, then (laser mode) the two comment pages, then the summary.
keys PgDn
wait_for "Tot Bd Bath"
keys PgDn
wait_for "COMMENTS ON MARKET APPROACH"
keys "Stable market, typical exposure."
keys PgDn
wait_for "ADDITIONAL COMMENTS"
keys PgDn
wait_for "SALES COMPARISON ANALYSIS/SUMMARY"
save_market_report "98-0431"

# The next start shows what was saved.
keys F2
wait_for "COMPARABLE #4"
wait_for "Gro% Net% & Value│27%  23% \$ __123,000│"
screen | grep -q "Price│  \$_142,500│           \$_100,000│" || fail "the price was not kept"
keys PgDn PgDn
wait_for "Stable market, typical exposure."
keys Escape
wait_for "98-0431"

# The recompute flag: nothing typed, yet the report counts as changed.
keys S-F2
wait_for "COMPARABLE #4"
keys Escape
wait_for "Save Market Data Analysis Report? (Y/N) Y"
keys n
wait_for "Comp 4-6 has been MODIFIED and NOT SAVED would you like to SAVE?  (Y/N) Y"
keys n
wait_for "98-0431"
keys Escape
wait_for ENDED

# The first report keeps the comparables the sample saved for it.
start sh -c "cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "98-0412"
keys F2
wait_for "1310 Maple Ridge Dr."
keys Escape
wait_for "98-0412"
keys Escape
wait_for ENDED
