# The run command on a new data directory makes the sample set and shows the
# forms program; a printer setup opened from it shows the defaults, takes an
# edit and keeps it in ZEBPSU.DAT for the next run.
. "$(dirname "$0")/lib.sh"

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$BIN/.." && pwd)

start sh -c "ZEB_BUILD='$build' bash '$repo/scripts/run.sh' '$TMP/data'; echo ENDED; exec sleep 600"
# The run command checks the install and the build first.
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS" 300
wait_for "Data directory: $TMP/data"
wait_for "98-0412"
for f in REPORT01.RPT REPORT01.PHR merge.dat ZEBINIT.DAT ZEBCOMPS.DAT ZEBCOMNT.DAT; do
  [ -s "$TMP/data/$f" ] || fail "the sample set has no $f"
done

keys F6
wait_for "Addendums, Laser    (ADDENDUM)"
keys a
wait_for "PRINTER SETUP"
screen | grep -q "^Page Length      _66" || fail "page length default not shown"
screen | grep -q "^Device           PRN" || fail "device default not shown"
screen | grep -q "^Tractor Feed     Y" || fail "tractor feed default not shown"
screen | grep -q "^Left Margin       0" || fail "left margin default not shown"
keys "HP LaserJet" Enter
keys Down Down Down
keys "C:\\OUT.PRN" Enter
wait_for "C:\\OUT.PRN"
keys Escape
wait_for "F6-Printer Setup"
keys Escape
wait_for ENDED

"$BIN/zebdump" "$TMP/data/ZEBPSU.DAT" >"$TMP/dump" || fail "zebdump failed"
# The edited ADDENDUM setup and the sample's EXT_COMNT and MKTANAL ones.
grep -q "Records: 3" "$TMP/dump" || fail "ZEBPSU.DAT should hold three setups: $(cat "$TMP/dump")"

# The next run shows the stored setup.
start sh -c "cd '$TMP/data' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "98-0412"
keys F6
wait_for "(ADDENDUM)"
keys a
wait_for "PRINTER SETUP"
wait_for "HP LaserJet"
wait_for "C:\\OUT.PRN"
keys Escape
wait_for "F6-Printer Setup"
keys Escape
wait_for ENDED
