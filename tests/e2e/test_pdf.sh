# ZEBLASR printing to the PDF printer: a setup whose device is ADDENDA.PDF
# makes one PDF of the run, the invoice and the title page, with the sample
# forms and soft font of the data directory in the printer's memory.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
PDF=$DATA/ADDENDA.PDF
"$BIN/zebsample" "$DATA" --comps 20 >/dev/null || fail "zebsample failed"
command -v pdftotext >/dev/null || fail "pdftotext (poppler-utils) is needed"

start sh -c "cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
keys F5
MAIN_KEYS="F2-Printer Setup      F3-Load Laser Fonts      F7-Print"
wait_for "$MAIN_KEYS"

keys F2
wait_for "PRINTER SETUP"
keys "HP LaserJet" Down Down Down Down C-End ADDENDA.PDF
wait_for "Device           ADDENDA.PDF"
keys Escape
wait_for "$MAIN_KEYS"

# F3 has nothing to load into a PDF printer.
keys F3
wait_for "The PDF printer loads these fonts and forms with every job."
keys Enter
[ -e "$PDF" ] && fail "F3 wrote a PDF"

# The invoice (with a second item, total 350.50) and the title page.
keys F7
wait_for "Press F7 to Print"
keys 1 Down 1 F7
wait_for "APPRAISAL FEE FOR SERVICES RENDERED"
keys Down Down Down Down Down Left Down 25.50 Enter
wait_for "350.50"
keys F7
wait_for "Printed to ADDENDA.PDF"

pages=$(pdfinfo "$PDF" 2>/dev/null | sed -n 's/^Pages: *//p')
[ "$pages" = 2 ] || fail "the PDF has ${pages:-no} pages, not 2"
pdftotext -f 1 -l 1 "$PDF" - | grep -qF "350.50" || fail "no invoice total on page 1"
address=$(sed -n 7p "$DATA/merge.dat" | tr -d '\r' | tr a-z A-Z)  # the title page's @TOUPPER(7)
pdftotext -f 2 -l 2 "$PDF" - | grep -qF "$address" || fail "no subject address ($address) on page 2"
ls "$DATA" | grep -q 'part-' && fail "a temporary PDF was left behind"

keys Escape
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
