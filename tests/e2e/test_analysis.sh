# ZEBMKT2's market analysis from zebforms on the sample: the search, F6 on
# the comparables list opens the Market Analysis screen, the living-area
# rate taken into the grid changes comparable 4's adjustment and adjusted
# price, and the MARKET ANALYSIS addendum printed to a .PDF device holds
# its tables and both charts (dark pixels inside each chart's frame).
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
PDF=$DATA/ANALYSIS.PDF
"$BIN/zebsample" "$DATA" --comps 200 >/dev/null || fail "zebsample failed"
command -v pdftotext >/dev/null && command -v pdftoppm >/dev/null ||
  fail "pdftotext and pdftoppm (poppler-utils) are needed"

# Comparable 4's cells of grid page 2's area row (its living-area
# adjustment) and value row (its adjusted price).
comparable4() {
  wait_for "Tot Bd Bath"
  screen | awk -F'│' '/^Area/ { print $3 } /^Gro% Net%/ { print $2 }'
}

start sh -c "cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "98-0431"
keys F2
wait_for "Press ALT-F2 to search comparable database"
keys PgDn
before=$(comparable4)

keys M-F2
wait_for "Number in List ="
keys F2
wait_for "SEARCH COMPARABLES"
keys F6
wait_for "MARKET ANALYSIS"
wait_for "F2-Take Rate F3-Outliers F4-Support F5-All Matches F7-Print F9-Kept   Esc-Return"
screen | grep -q "^Living area   \$/sq ft" || fail "no living-area rate"
screen | grep -q "^0-3 months" || fail "no market conditions"
screen | grep -q "^RECONCILIATION (6 comparables)" || fail "no reconciliation of comparables 1-6"

keys F2
wait_for " Take Rate "
keys Enter
wait_for "put into the grid"

# The addendum, through the MKTANAL setup made a PDF printer.
keys F7
wait_for "odify printer"
keys M
wait_for "PRINTER SETUP"
keys Down Down Down Down C-End ANALYSIS.PDF
wait_for "Device           ANALYSIS.PDF"
keys Escape
wait_for "odify printer"
keys Enter
wait_for "Printed to ANALYSIS.PDF" 30

# Back in the grid: comparable 4's living-area adjustment and adjusted price changed.
keys Escape
wait_for "F2-Post to Report"
keys Escape
wait_for "Number in List ="
keys Escape
after=$(comparable4)
[ "$(echo "$after" | head -1)" != "$(echo "$before" | head -1)" ] ||
  fail "comparable 4's living-area adjustment did not change: $after"
[ "$(echo "$after" | tail -1)" != "$(echo "$before" | tail -1)" ] ||
  fail "comparable 4's adjusted price did not change: $after"

save_market_report "98-0431"

text=$(pdftotext "$PDF" -) || fail "pdftotext could not read $PDF"
for want in "MARKET ANALYSIS" "ADJUSTMENT RATES" "Living area" "MARKET CONDITIONS" "0-3 months" \
            "RECONCILIATION OF THE ADJUSTED SALES PRICES"; do
  echo "$text" | grep -qF "$want" || fail "no \"$want\" in the PDF"
done

# Dark pixels inside each chart's frame (at 50 dpi: the charts stand from
# 6.8 to 8.6 inches down, the first from 0.5 to 3.6 inches across, the
# second from 4.6 to 7.6), and none in the blank band below them.
dark() {  # dark X Y W H: pixels darker than mid-grey in that box of page 1
  pdftoppm -f 1 -l 1 -r 50 -gray -x "$1" -y "$2" -W "$3" -H "$4" "$PDF" "$TMP/crop" &&
    od -An -v -tu1 "$TMP/crop"-*1.pgm | tr -s ' ' '\n' | awk 'NF && $1 < 128 { n++ } END { print n + 0 }'
}
left=$(dark 25 340 155 90)
right=$(dark 230 340 150 90)
below=$(dark 25 470 355 40)
[ "$left" -gt 100 ] || fail "the price and living area chart is blank ($left dark pixels)"
[ "$right" -gt 100 ] || fail "the price per square foot chart is blank ($right dark pixels)"
[ "$below" -lt 20 ] || fail "$below dark pixels below the charts"

# zebmarket: the same analysis from the command line, as JSON, for the report.
json=$("$BIN/zebmarket" "$DATA/ZEBCOMPS.DAT" --report "$DATA/REPORT01.RPT" --json) || fail "zebmarket failed"
for want in '"effective_date":"05/12/1998"' '"variable":"living_area"' '"reconciliation":{"count":6'; do
  echo "$json" | grep -qF "$want" || fail "zebmarket's JSON lacks $want: $json"
done
"$BIN/zebmarket" "$DATA/ZEBCOMPS.DAT" --closed 13/45/1998- 2>/dev/null
[ $? -eq 2 ] || fail "zebmarket took a bad date"
