# The programs with their data directory on a database server: the
# sample's keyed files imported into a private PostgreSQL cluster and
# removed from the directory, ZEBDB.CONF pointing at the cluster. A printer
# setup saved in ZEBLASR is there when it starts again (kept on the server,
# not in a file), a save while the server is away is refused on row 24
# with the reason and nothing of it stored, zebdb check finds every file
# sound, export brings the files back as embedded ones, and with the server
# stopped the forms program ends at start with the reason.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
CLUSTER="$(cd "$(dirname "$0")/../postgres" && pwd)/cluster.sh"
PG=$(mktemp -d /tmp/zebpg-e2e.XXXXXX)
trap 'tm kill-server 2>/dev/null; bash "$CLUSTER" clean "$PG"; rm -rf "$TMP" "$SOCKET"' EXIT
DATA=$TMP/data
SERVER="host=$PG user=zeb dbname=postgres"
"$BIN/zebsample" "$DATA" --comps 20 >/dev/null || fail "zebsample failed"
bash "$CLUSTER" start "$PG" || fail "the test cluster did not start"
"$BIN/zebdb" --server "$SERVER" init >/dev/null || fail "zebdb init failed"
"$BIN/zebdb" --server "$SERVER" import "$DATA" >"$TMP/import.txt" || fail "zebdb import: $(cat "$TMP/import.txt")"
grep -q "ZEBCOMPS.DAT: 20 records" "$TMP/import.txt" || fail "import: $(cat "$TMP/import.txt")"
rm -f "$DATA/ADDM.DAT" "$DATA/ZEBCOMNT.DAT" "$DATA/ZEBCOMPS.DAT" "$DATA/ZEBPSU.DAT"
echo "$SERVER" >"$DATA/ZEBDB.CONF"

MAIN_KEYS="F2-Printer Setup      F3-Load Laser Fonts      F7-Print"
laser() {
  start sh -c "cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
  wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
  keys F5
  wait_for "$MAIN_KEYS"
  keys F2
  wait_for "PRINTER SETUP"
}

laser
keys "HP LaserJet" Down 'CHR(27):"E"' Down 'CHR(27):"E"' Down Down OUT.PRN
wait_for "Device           OUT.PRN"
keys Escape
wait_for "$MAIN_KEYS"
keys Escape
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
[ -e "$DATA/ZEBPSU.DAT" ] && fail "the printer setup went into a file, not onto the server"

laser
wait_for "HP LaserJet"
wait_for "Device           OUT.PRN"
# A change saved while the server is away: status 20, then "Office database
# not available" and the server's reason on row 24, the screen kept;
# nothing is stored, and the server's copy is whole when it is back.
keys Down Down Down Down X
wait_for "Device           XUT.PRN"
bash "$CLUSTER" stop "$PG"
keys Escape
wait_for "Error on Btrieve Call error code = 20.  Press any key..."
screen | grep -q "Device           XUT.PRN" || fail "the screen's data went with the error line"
keys Enter
wait_for "Office database not available: "
screen | grep -q "Printer Name     HP LaserJet" || fail "the screen's data went with the reason"
keys Enter
wait_for "$MAIN_KEYS"
bash "$CLUSTER" start "$PG" || fail "the test cluster did not start again"
# The dump's text column, joined across its lines.
stored=$("$BIN/zebdump" "$DATA/ZEBPSU.DAT" | grep "^  [0-9A-F]\{4\}  " | cut -c58- | tr -d '\n')
case $stored in
  *XUT.PRN*) fail "the save the server never confirmed is there" ;;
  *OUT.PRN*) ;;
  *) fail "the stored setup lost its device: $stored" ;;
esac

"$BIN/zebdb" --server "$SERVER" check >"$TMP/check.txt" || fail "zebdb check: $(cat "$TMP/check.txt")"
# The sample's three setups (ADDENDUM, saved again here, EXT_COMNT and MKTANAL).
grep -q "ZEBPSU.DAT: 3 records, ok" "$TMP/check.txt" || fail "check: $(cat "$TMP/check.txt")"
# And back out into embedded files.
"$BIN/zebdb" --server "$SERVER" export "$TMP/back" >"$TMP/export.txt" || fail "zebdb export: $(cat "$TMP/export.txt")"
"$BIN/zebdump" "$TMP/back/ZEBPSU.DAT" | grep -q "^Records: 3$" || fail "the exported printer setups lack the one saved"
"$BIN/zebdump" "$TMP/back/ZEBCOMPS.DAT" | grep -q "^Records: 20$" || fail "the exported comps are missing"
tm kill-session

bash "$CLUSTER" stop "$PG"
start sh -c "cd '$DATA' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "Office database not available. Program terminated"
wait_for "$PG"
wait_for "ENDED"
exit 0
