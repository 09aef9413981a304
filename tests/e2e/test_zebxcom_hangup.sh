# ZEBXCOM whose terminal goes away in the middle of an edit: the short
# comment of the section that was closed is whole in the report, the
# unsaved extended text is not in the store but in the recovery file
# REPORT01.XCR, and the store still opens. The next start offers the kept
# changes: N keeps the file aside; after a second hang-up, in an extended
# text and a short comment, Y puts them back on the screen, and a save
# stores them.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 5 >/dev/null || fail "zebsample failed"
report_text() { dd if="$DATA/REPORT01.RPT" bs=1 skip="$1" count="$2" 2>/dev/null | tr '\000' '@'; }
xcom() { start sh -c "cd '$DATA' && exec '$BIN/ZEBXCOM' ZEB 0 5 1 13 REPORT01.RPT"; }
RESTORE="were kept. Restore them? (Y/N)"

xcom
wait_for "LEGAL DESCRIPTION:"
keys Up "HUP legal" C-End PgDn
wait_for "NEIGHBORHOOD COMMENTS:"
keys "UNSAVED"
wait_for "UNSAVED"
tm kill-session  # the terminal closes: SIGHUP

[ "$(report_text 158 10)" = "HUP legal@" ] || fail "legal description: $(report_text 158 10)"
wait_file "$DATA/REPORT01.XCR"
LC_ALL=C grep -qaF UNSAVED "$DATA/REPORT01.XCR" || fail "the recovery file lacks the unsaved text"
ls "$DATA" | grep -q '\.tmp$' && fail "the recovery file's temporary name was left"

xcom
wait_for "$RESTORE"
keys n
wait_for "HUP legal"
[ -e "$DATA/REPORT01.XCR.old" ] || fail "N did not keep the recovery file aside"
[ -e "$DATA/REPORT01.XCR" ] && fail "N left the recovery file in place"
keys PgDn
wait_for "Maple Ridge is a stable subdivision of single-family homes"
screen | grep -qF UNSAVED && fail "an unsaved text reached the store"
# Hang up again: in the extended text, then in the short comment.
keys IC "EXTHUP "
wait_for "EXTHUP Maple Ridge"
keys Up "SHORTHUP "
wait_for "SHORTHUP "
tm kill-session
wait_file "$DATA/REPORT01.XCR"
report_text 1035 400 | grep -qF SHORTHUP && fail "the hang-up wrote the short comment into the report"

xcom
wait_for "$RESTORE"
keys y
wait_for "NEIGHBORHOOD COMMENTS:"
wait_for "EXTHUP Maple Ridge"
wait_for "SHORTHUP "
keys PgDn
wait_for "SITE COMMENTS:"
keys Escape
wait_for "Save Extended Comments? (Y/N) Y"
keys Enter
wait_gone "SITE COMMENTS:"
case "$(report_text 1035 9)" in SHORTHUP*) ;; *) fail "short comment: $(report_text 1035 9)" ;; esac
[ -e "$DATA/REPORT01.XCR" ] && fail "the restored recovery file is still there"

xcom
wait_for "LEGAL DESCRIPTION:"
screen | grep -qF "$RESTORE" && fail "asked again after the save"
keys PgDn
wait_for "EXTHUP Maple Ridge"
keys Escape
wait_for "Save Extended Comments? (Y/N) Y"
keys n
wait_for "NOT SAVED would you like to SAVE?"
keys n
