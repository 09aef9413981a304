# A read-only data directory (a small disk mounted read-only) is read and
# printed: F3 says once that the report cannot be written and shows the
# extended comments; a changed short comment and the save are refused with
# the reason; F4 prints the addendum; ZEBMKT2's F3 inserts a stored phrase
# and its Alt-F4 store is refused with the reason. A read-only disk that
# holds no ADDM.DAT starts both modules with one read-only line each.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
BARE=$TMP/bare
OUT=$TMP/OUT.PRN
mkdir "$DATA" "$BARE"
mount -t tmpfs -o size=16m tmpfs "$DATA" 2>/dev/null || { echo "skipped: no right to mount a small disk"; exit 0; }
trap 'tm kill-server 2>/dev/null; umount -l "$DATA"; umount -l "$BARE" 2>/dev/null; rm -rf "$TMP" "$SOCKET"' EXIT
"$BIN/zebsample" "$DATA" --comps 20 >/dev/null || fail "zebsample failed"
mount -o remount,ro "$DATA" || fail "the disk could not be made read-only"
cp "$DATA/REPORT01.PHR" "$TMP/REPORT01.PHR" || fail "the sample has no phrase table"

FORMS="ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
start sh -c "cd '$DATA' && ZEB_PRN='$OUT' '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "$FORMS"

keys F3
wait_for "REPORT01.RPT: on a read-only disk.  Press any key..."
keys Enter
wait_for "LEGAL DESCRIPTION:"
keys PgDn
wait_for "NEIGHBORHOOD COMMENTS:"
wait_for "Maple Ridge is a stable subdivision of single-family homes"
keys IC Up "E2E short. "
wait_for "E2E short. Maple Ridge"
keys PgDn
wait_for "NOT saved: REPORT01.RPT: on a read-only disk.  Press any key..."
keys Enter
wait_for "Save Extended Neighborhood Comments? (Y/N) Y"
keys n
wait_for "SITE COMMENTS:"
keys Escape
wait_for "Save Extended Comments? (Y/N) Y"
keys Enter
wait_for "Error on Btrieve Call error code = 46."
keys Enter
wait_for "ADDM.DAT: The file may not be written"
keys Enter
wait_for "Extended Comments NOT saved (error 46)"
keys Enter
wait_for "Comments have been MODIFIED and NOT SAVED would you like to SAVE?  (Y/N) Y"
keys n
wait_for "$FORMS"

keys F4
for _ in $(seq 100); do
  [ -f "$OUT" ] && LC_ALL=C grep -qaF "Maple Ridge is a stable" "$OUT" && break
  sleep 0.1
done
LC_ALL=C grep -qaF "NEIGHBORHOOD COMMENTS: " "$OUT" 2>/dev/null || fail "F4 printed no addendum"
wait_for "$FORMS"

# ZEBMKT2's phrase keys insert the stored phrases; storing one is refused
# with the reason, and the phrase line stays as it was.
keys F2
wait_for "COMPARABLE #4"
keys Down Down
wait_for " F30.25 mile"
keys F3 M-F4
wait_for "Phrase NOT stored: REPORT01.PHR: on a read-only disk.  Press any key..."
keys Enter
wait_for " F40.5 mile "
screen | grep -q "0.25 mile North" || fail "F3 inserted no phrase"
leave_market_unsaved "$FORMS"
cmp -s "$DATA/REPORT01.PHR" "$TMP/REPORT01.PHR" || fail "the phrase table changed"
keys Escape
wait_for ENDED

# Without ADDM.DAT nothing is stored to read: ZEBXCOM's one line is the
# report's, ZEBMKT2's says that nothing can be stored; neither shows the
# record manager's create error, and each reaches its first screen.
mount -t tmpfs -o size=16m tmpfs "$BARE" || fail "the second disk could not be mounted"
"$BIN/zebsample" "$BARE" --comps 20 >/dev/null || fail "zebsample failed"
rm "$BARE/ADDM.DAT" || fail "the sample has no ADDM.DAT"
mount -o remount,ro "$BARE" || fail "the second disk could not be made read-only"
start sh -c "cd '$BARE' && ZEB_PRN='$OUT' '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "$FORMS"
keys F3
wait_for "REPORT01.RPT: on a read-only disk.  Press any key..."
keys Enter
wait_for "LEGAL DESCRIPTION:"
keys Escape
wait_for "$FORMS"
keys F2
wait_for "Nothing can be stored: ADDM.DAT: on a read-only disk.  Press any key..."
keys Enter
wait_for "COMPARABLE #4"
keys Escape
wait_for "$FORMS"
[ ! -e "$BARE/ADDM.DAT" ] || fail "ADDM.DAT was made on a read-only disk"
keys Escape
wait_for ENDED
