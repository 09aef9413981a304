# zebforms F4 prints the sample report's extended comments (the laser form,
# the sample's first printer entry being a LaserJet) through ZEB_PRN to a
# PDF: the forms program's row 24 says where the job went, and the page is
# legal, as the addendum is composed for it.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
PDF=$DATA/COMMENTS.PDF
"$BIN/zebsample" "$DATA" --comps 20 >/dev/null || fail "zebsample failed"
command -v pdfinfo >/dev/null || fail "pdfinfo (poppler-utils) is needed"

start sh -c "cd '$DATA' && ZEB_PRN='$PDF' '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
keys F4
wait_for "Printed to $PDF"
screen | tail -1 | grep -qF "Printed to $PDF" || fail "the line is not on row 24"
pdfinfo "$PDF" | grep -q "612 x 1008 pts" || fail "the addendum is not on legal paper"
pdftotext "$PDF" - | grep -qF "ADDITIONAL COMMENTS" || fail "no ADDITIONAL COMMENTS in the PDF"
keys Escape
wait_for ENDED
