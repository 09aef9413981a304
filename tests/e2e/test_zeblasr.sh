# ZEBLASR started by the forms program on the sample report: the main
# screen shows the merge lines, F2 sets up a LaserJet printing into a file,
# F3 loads the sample fonts and forms, F7 opens the Laser Addendums menu
# and prints the counted addenda, with the invoice and caption windows, as
# one PCL job into that file.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
OUT=$DATA/OUT.PRN
"$BIN/zebsample" "$DATA" --comps 20 >/dev/null || fail "zebsample failed"
[ -x "$BIN/ZEBLASR" ] || fail "ZEBLASR is not in $BIN beside zebforms"

# line N: merge line N without its line end.
line() { sed -n "$1p" "$DATA/merge.dat" | tr -d '\r'; }
# has TEXT: the printer file holds TEXT (bytes, PCL escapes included).
has() { LC_ALL=C grep -qaF -- "$1" "$OUT"; }
# wait_printed TEXT: polls until the printer file holds TEXT.
wait_printed() {
  for _ in $(seq 100); do
    [ -f "$OUT" ] && has "$1" && return 0
    sleep 0.1
  done
  fail "the printer file never held: $1"
}
ESC=$(printf '\033')

start sh -c "cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
keys F5
MAIN_KEYS="F2-Printer Setup      F3-Load Laser Fonts      F7-Print"
wait_for "$MAIN_KEYS"

# The main screen fields, from the merge.dat that the forms program wrote.
wait_for "File No.  $(line 4 | sed 's/^[^#]*#//')"
wait_for "Borrower/Client $(line 14)"
wait_for "Address $(line 7)"
wait_for "City $(line 9)_"
wait_for "Cnty $(line 10)_"
wait_for "St $(line 11)_"
wait_for "Zip $(line 12)"
wait_for "Client $(line 24)_"

# F2: a LaserJet whose codes reset the printer, printing into OUT.PRN.
keys F2
wait_for "PRINTER SETUP"
keys "HP LaserJet" Down 'CHR(27):"E"' Down 'CHR(27):"E"' Down Down OUT.PRN
wait_for "Device           OUT.PRN"
keys Escape
wait_for "$MAIN_KEYS"

# F3: the sample's soft font and form macros go to the printer.
keys F3
wait_printed "${ESC}*c9210D"
for macro in 99 1300 1301 1302 1304 1305 1306 1307; do
  wait_printed "${ESC}&f${macro}Y${ESC}&f0X"
done

# F7: the menu. Counts: invoice 1, title 1, letter 1, standard
# certification 2, subject photo 1, extra photo 1, flood map 1, comps 1-3
# 1, comps 4-6 1 (the sample's market report holds comparables 4 to 6, which
# the forms program puts into merge.dat), comp sheet 1.
keys F7
wait_for "Laser Addendums"
wait_for "Press F7 to Print"
keys 1 Down 1 Down 1 Down 2 Down Down 1 Down 1 Down Down 1 Down Down Down 1 Down 1 Down 1
keys F7

# The invoice window: a second item of 25.50 makes the total 350.50.
wait_for "APPRAISAL FEE FOR SERVICES RENDERED"
wait_for "Borrower : $(line 14)"
keys Down Down Down Down Down Left Down 25.50 Enter
wait_for "350.50"
keys F7

# The caption window of the extra photograph.
wait_for "Extra Photo Text"
keys "Front of subject" Down "seen from the street" F7
wait_gone "Printing. Please wait..."
wait_for "$MAIN_KEYS"

# The printer file holds the whole run: eleven pages, each addendum
# bracketed by the setup's reset code.
[ "$(tr -cd '\f' < "$OUT" | wc -c)" -eq 11 ] || fail "$(tr -cd '\f' < "$OUT" | wc -c) pages printed, not 11"
[ "$(head -c 2 "$OUT")" = "${ESC}E" ] || fail "the job does not start with the printer reset"
has "${ESC}&f1306Y${ESC}&f4X" || fail "no invoice form"
has "350.50" || fail "no invoice total"
has "APPRAISAL REPORT" || fail "no title page from zebtitle.tpl"
has "Ladies and Gentlemen:" || fail "no letter from zeblettr.tpl"
[ "$(LC_ALL=C grep -aoF "${ESC}&f1304Y" "$OUT" | wc -l)" -eq 2 ] || fail "not two certifications"
has "PHOTOGRAPH ADDENDUM" || fail "no photograph pages"
has "Front of subject" || fail "no extra photo captions"
has "FLOOD MAP" || fail "no flood map page"
has "COMPARABLE  #1" || fail "no comparable photo page"
has "$(line 59)" || fail "no comparable 1 address"
has "COMPARABLE  #4" || fail "no photo page of comparables 4 to 6"
[ -n "$(line 135)" ] && has "$(line 135)" || fail "no comparable 4 address in merge.dat and on its page"
has "COMPARABLE SALES SUMMARY" || fail "no comp sheet from zebcomp.tpl"
has "$(line 14)" || fail "no borrower on the pages"
has "${ESC}*c9210D" && fail "the download is still in the file: the print run did not start a new job"

# Esc leaves the module; the forms program is back.
keys Escape
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
