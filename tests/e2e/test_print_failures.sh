# What a user must be told: a printer device that names one of the user's
# own files is refused and the file kept; a print command that fails says so
# on row 24 and its own output goes to zebprint.log; a module that ends at
# start with a message shows it over the forms screen.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 5 >/dev/null || fail "zebsample failed"
"$BIN/zebsample" "$DATA" --comps 5 >/dev/null 2>&1 && fail "zebsample wrote over the set"
REPORT_SUM=$(cksum <"$DATA/REPORT01.RPT")
MAIN_KEYS="F2-Printer Setup      F3-Load Laser Fonts      F7-Print"

start sh -c "cd '$DATA' && ZEB_PRN='|echo from the command; false' '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
keys F5
wait_for "$MAIN_KEYS"

# A plain printer whose device is the report itself.
keys F2
wait_for "PRINTER SETUP"
keys "Epson FX-80" Down Down Down Down C-End REPORT01.RPT
wait_for "Device           REPORT01.RPT"
keys Escape
wait_for "$MAIN_KEYS"
keys F7
wait_for "Print job failed: REPORT01.RPT is a report image.  Press any key..."
[ "$(cksum <"$DATA/REPORT01.RPT")" = "$REPORT_SUM" ] || fail "the report was printed over"
screen | grep -q "from the command" && fail "the print command's output is on the screen"
grep -q "from the command" "$DATA/zebprint.log" || fail "zebprint.log lacks the command's output"
keys Enter
wait_gone "Print job failed"

# The device back on PRN: the failing command itself is reported.
keys F2
wait_for "PRINTER SETUP"
keys Down Down Down Down C-End PRN
keys Escape
wait_for "$MAIN_KEYS"
keys F7
wait_for 'Print job failed: print command failed with exit status 1'

keys Enter
keys Escape
wait_for "F5-Laser Addendums"

# A damaged init file: the module's message and the file's name are shown.
head -c 100 "$DATA/ZEBINIT.DAT" >"$DATA/short" && mv "$DATA/short" "$DATA/ZEBINIT.DAT"
keys F5
wait_for "ZEBLASR ended with:"
wait_for 'error on reading "INITFILE". Program terminated'
wait_for "ZEBINIT.DAT"
keys Enter
wait_gone "ended with"
wait_for "F5-Laser Addendums"
keys Escape
wait_for ENDED
