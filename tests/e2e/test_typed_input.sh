# What appraisers type, on the sample set: a letter in a number cell of
# ZEBMKT2's grid says on row 24 what was read and leaves the net as it was
# until corrected; a comp search that finds nothing says "No comps match";
# ZEBXCOM's neighborhood section opens with all 266 characters of its
# short comment; zebimport reads a CSV with an unclosed quote from a pipe
# and accounts for every line.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 20 >/dev/null || fail "zebsample failed"

start sh -c "cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "98-0431"
keys Down F2
wait_for "Press ALT-F2 to search comparable database"

# Comparable 4: a price, then "2,5OO" (letters O) in the location adjustment.
keys Down Down Down 100000 Enter
wait_for "Net Adj. (total) │_(+) _(-) \$ _______0│"
keys Down Down Down Down Down Right "2,5OO" Enter
wait_for "2,5OO: read as 25; type digits only"
screen | grep -qF "Net Adj. (total) │_(+) _(-) \$ _______0│" || fail "the net changed before the cell was corrected"
[ "$(display '#{cursor_y}')" = 12 ] || fail "the cursor left the location adjustment"
# Corrected: the net takes the amount.
keys BSpace BSpace 00 Enter
wait_for "Net Adj. (total) │X(+) _(-) \$ ___2,500│"

# A search no comp matches: a price minimum above every sale.
keys M-F2
wait_for "SEARCH COMPS"
keys Down Down Down Down 9999999 F2
wait_for "No comps match"
screen | grep -qF "Price          9,999,999" || fail "the search specification was not kept"
keys Escape
wait_for "Press ALT-F2 to search comparable database"
leave_market_unsaved "98-0431"

# ZEBXCOM: the neighborhood section's short comment, whole, as it opens.
short=$(dd if="$DATA/REPORT02.RPT" bs=1 skip=1035 count=349 2>/dev/null | tr -d '\000')
[ ${#short} -eq 266 ] || fail "the sample's neighborhood comment is ${#short} characters, not 266"
keys F3
wait_for "LEGAL DESCRIPTION:"
keys PgDn
wait_for "NEIGHBORHOOD COMMENTS:"
shown=$(screen | head -n 5 | awk '{ printf "%-80s", $0 }')
case $shown in
  "$short"*) ;;
  *) fail "the short comment is not shown whole: $shown" ;;
esac
fill=$(printf '%s' "$shown" | cut -c267-349)
[ "$fill" = "$(printf '%083d' 0 | tr 0 _)" ] || fail "the short comment is not filled to its length: '$fill'"
keys Escape
wait_for "98-0431"
keys Escape
wait_for ENDED

# zebimport from a pipe: row 2 opens a quote that never closes.
cat >"$TMP/openquote.csv" <<'CSV'
Address,Sale Price,Sale Date,SqFt
1 Test Ave,100000,3/1/1998,1500
"10 Open Rd,110000,3/2/1998,1600
3 Test Ave,120000,3/3/1998,1700
4 Test Ave,130000,3/4/1998,1800
5 Test Ave,140000,3/5/1998,1900
CSV
( cd "$DATA" && cat "$TMP/openquote.csv" | "$BIN/zebimport" - >"$TMP/out" 2>"$TMP/err" )
[ $? -eq 0 ] || fail "zebimport failed: $(cat "$TMP/err")"
grep -qx -- "-:3: unclosed quote" "$TMP/err" || fail "no unclosed quote at line 3: $(cat "$TMP/err")"
grep -q -- "-: 5 rows read, 4 imported, 1 skipped" "$TMP/out" || fail "not every line counted: $(cat "$TMP/out")"
# The same rows with CR line ends are already there.
tr '\n' '\r' <"$TMP/openquote.csv" >"$TMP/cr.csv"
( cd "$DATA" && "$BIN/zebimport" "$TMP/cr.csv" >"$TMP/out" 2>"$TMP/err" )
grep -q "5 rows read, 0 imported, 1 skipped, 4 already in" "$TMP/out" || fail "CR line ends: $(cat "$TMP/out")"
exit 0
