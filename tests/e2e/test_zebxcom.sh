# ZEBXCOM started by the forms program on the sample report: F3 edits the
# extended comments (section 2's extended text and short comment, then
# PgDn through every section), Esc saves them; a second F3 shows the saved
# text; the short comment is in the report file; F4 prints the laser
# addendum into the printer file.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
OUT=$DATA/OUT.PRN
"$BIN/zebsample" "$DATA" --comps 20 >/dev/null || fail "zebsample failed"
[ -x "$BIN/ZEBXCOM" ] || fail "ZEBXCOM is not in $BIN beside zebforms"

FORMS="ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
# report_text OFFSET N: N bytes of the report file from OFFSET, NUL as @.
report_text() { dd if="$DATA/REPORT01.RPT" bs=1 skip="$1" count="$2" 2>/dev/null | tr '\000' '@'; }
has() { LC_ALL=C grep -qaF -- "$1" "$OUT"; }
wait_printed() {
  for _ in $(seq 100); do
    [ -f "$OUT" ] && has "$1" && return 0
    sleep 0.1
  done
  fail "the printer file never held: $1"
}

start sh -c "cd '$DATA' && ZEB_PRN='$OUT' '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "$FORMS"

keys F3
wait_for "LEGAL DESCRIPTION:"
wait_for "F2-Clipboard     F3-Retrieve Comment    AltF3-Store Comment     F4-Print Comment"
keys PgDn
wait_for "NEIGHBORHOOD COMMENTS:"
wait_for "Maple Ridge is a stable subdivision of single-family homes"
# Insert mode on; the extended text, then Up to the short comment above it.
keys IC "E2E extended. "
wait_for "E2E extended. Maple Ridge is a stable"
keys Up "E2E short. "
wait_for "E2E short. Maple Ridge"
keys PgDn
wait_for "Save Extended Neighborhood Comments? (Y/N) Y"
keys n
for heading in "SITE COMMENTS:" "ADDITIONAL FEATURES:" "DEPRECIATION COMMENTS:" \
    "COMMENTS ON GENERAL MARKET CONDITIONS:" "COMMENTS ON COST APPROACH:" \
    "COMMENTS ON SALES COMPARISON:" "COMMENTS AND CONDITION OF APPRAISAL:" \
    "COMMENTS ON FINAL RECONCILIATION:"; do
  wait_for "$heading"
  [ "$heading" = "COMMENTS ON FINAL RECONCILIATION:" ] || keys PgDn
done
keys Escape
wait_for "Save Extended Comments? (Y/N) Y"
keys Enter
wait_for "$FORMS"

# The short comment went back into the report in place, with its NUL.
case "$(report_text 1035 36)" in
  "E2E short. Maple Ridge is a stable s") ;;
  *) fail "short comment in the report: $(report_text 1035 36)" ;;
esac
[ "$(report_text 1034 1)" = "@" ] || fail "the field before the short comment changed"

# Started again, the module shows the saved extended text.
keys F3
wait_for "LEGAL DESCRIPTION:"
keys PgDn
wait_for "E2E extended. Maple Ridge is a stable"
wait_for "E2E short. Maple Ridge"
keys Escape
# The stored neighborhood text was checked at start, so a save is offered.
wait_for "Save Extended Comments? (Y/N) Y"
keys n
wait_for "Comments have been MODIFIED and NOT SAVED would you like to SAVE?  (Y/N) Y"
keys n
wait_for "$FORMS"

# F4: the sample's first form entry is a LaserJet: the PCL addendum.
keys F4
wait_printed "ADDITIONAL COMMENTS"
wait_printed "NEIGHBORHOOD COMMENTS: "
wait_printed "E2E extended. Maple Ridge is a stable"
wait_printed "COMMENTS ON FINAL RECONCILIATION: "
wait_for "$FORMS"
keys Escape
wait_for ENDED
