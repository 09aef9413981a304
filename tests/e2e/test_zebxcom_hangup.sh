# ZEBXCOM whose terminal goes away in the middle of an edit: the short
# comment of the section that was closed is whole in the report, the
# unsaved extended text is not in the store, and the store still opens.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 5 >/dev/null || fail "zebsample failed"
report_text() { dd if="$DATA/REPORT01.RPT" bs=1 skip="$1" count="$2" 2>/dev/null | tr '\000' '@'; }
xcom() { start sh -c "cd '$DATA' && exec '$BIN/ZEBXCOM' ZEB 0 5 1 13 REPORT01.RPT"; }

xcom
wait_for "LEGAL DESCRIPTION:"
keys Up "HUP legal" C-End PgDn
wait_for "NEIGHBORHOOD COMMENTS:"
keys "UNSAVED"
wait_for "UNSAVED"
tm kill-session  # the terminal closes: SIGHUP

[ "$(report_text 158 10)" = "HUP legal@" ] || fail "legal description: $(report_text 158 10)"

xcom
wait_for "HUP legal"
keys PgDn
wait_for "Maple Ridge is a stable subdivision of single-family homes"
screen | grep -qF UNSAVED && fail "an unsaved text reached the store"
keys Escape
wait_for "Save Extended Comments? (Y/N) Y"
keys n
wait_for "NOT SAVED would you like to SAVE?"
keys n
