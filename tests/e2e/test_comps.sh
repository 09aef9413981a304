# The comparable sales database from ZEBMKT2 on the sample's second report:
# Alt-F2, a search by a price range, browsing to the second match, posting
# it into comparable 5; back in the grid comparable 5 is recomputed (the
# living-area adjustment, net and gross, the adjusted price). A change of
# its data source, Esc and "Save COMPS ? (Y/N) Y" store the comp again, and
# zebdump shows the stored text in ZEBCOMPS.DAT.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 200 >/dev/null || fail "zebsample failed"

start sh -c "cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "98-0431"
keys Down F2
wait_for "Press ALT-F2 to search comparable database"

# The search specification starts on the map reference: down to the price range
# (140 and 150 mean thousands); the date closed is preset from the report.
keys M-F2
wait_for "Number in List ="
wait_for "Date Closed     11/14/97"
keys Down Down Down Down 140 Right 150 Enter
wait_for "Price          __140,000    __150,000"
keys F2
wait_for "SEARCH COMPARABLES"
wait_for "Total   11 Current    1"
keys PgDn
wait_for "Total   11 Current    2"
wait_for "1125 _ Millbrook Ln"
keys F2
wait_for "Save to which comp? (4,5,6) 0"
keys 5
wait_for "5.1125 Millbrook Ln"
keys Escape
wait_for "Number in List =   11"
keys Escape

# Comparable 5 holds the comp, recomputed against the subject.
wait_for "Press ALT-F2 to search comparable database"
wait_for "│1125 Millbrook Ln___│"
wait_for "Price│  \$_142,500│           \$________│           \$_147,500│"
wait_for "Net Adj. (total) │_(+) _(-) \$ ________│_(+) X(-) \$ ___3,000│"
wait_for "Gro% Net% & Value│__%  __% \$ _________│_2%  _2% \$ __144,500│"

# A new data source for comparable 5, then the save offer stores the comp.
keys Right Down Down Down Down Down "Appraiser file" Enter
wait_for "│Appraiser file______│"
keys Escape
wait_for "Save COMPS ? (Y/N) Y"
keys Enter
wait_for "COMPARABLE # 2"
wait_for "Appraiser file"
keys PgDn
wait_for "Save Market Data Analysis Report? (Y/N) Y"
keys n
wait_for "Comp 4-6 has been MODIFIED and NOT SAVED would you like to SAVE?  (Y/N) Y"
keys n
wait_for "98-0431"
keys Escape
wait_for ENDED

# The dump's text column, joined: a field may cross its 16-byte lines.
"$BIN/zebdump" "$DATA/ZEBCOMPS.DAT" > "$TMP/dump.txt" || fail "zebdump failed"
sed -n 's/^  [0-9A-F]\{4\}  .\{48\} //p' "$TMP/dump.txt" | tr -d '\n' > "$TMP/text.txt"
grep -q "MLS #98-50241" "$TMP/text.txt" && fail "the comp still has its old data source"
grep -q "Millbrook Ln .*Appraiser file" "$TMP/text.txt" || fail "the comp does not have the new data source"
# Stored again under its ID, not added.
grep -q "^Records: 200$" "$TMP/dump.txt" || fail "the comp file no longer holds 200 comps"
