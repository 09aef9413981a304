# What a program writes is on the terminal before it blocks: ZEBLASR's F3
# says "Loading fonts..." while a print command is not yet taking the fonts.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 5 >/dev/null || fail "zebsample failed"
# More font than a pipe holds, so the copy waits for the print command.
head -c 300000 /dev/zero >"$DATA/ZZBIG.FNT"
# The print command takes nothing until the test says so.
cat >"$TMP/printer.sh" <<SCRIPT
while [ ! -f "$TMP/go" ]; do sleep 0.1; done
cat >/dev/null
SCRIPT

start sh -c "cd '$DATA' && ZEB_PRN='|sh $TMP/printer.sh' '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
keys F5
wait_for "F3-Load Laser Fonts"
keys F3
wait_for "Loading fonts..."
touch "$TMP/go"
wait_gone "Loading"
keys Escape
wait_for "ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"
keys Escape
wait_for ENDED
