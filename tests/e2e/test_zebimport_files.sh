# zebimport writes comps only into a comp file: the sample's market store,
# comment library and printer setups are refused as they are, with status
# 1 and the reason, and the comp file takes the rows.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
DATA=$TMP/data
"$BIN/zebsample" "$DATA" --comps 20 >/dev/null || fail "zebsample failed"
cd "$DATA" || fail "no $DATA"
printf 'address,sold price,close date\n1 A St,100000,3/1/1998\n2 B St,90000,3/2/1998\n' >sold.csv

for file in ADDM.DAT ZEBCOMNT.DAT ZEBPSU.DAT; do
  before=$("$BIN/zebdump" "$file") || fail "zebdump $file"
  "$BIN/zebimport" sold.csv --comp-file "$file" >out 2>err
  status=$?
  [ $status -eq 1 ] || fail "zebimport --comp-file $file: exit status $status: $(cat out err)"
  grep -qF "zebimport: $file is not a comp file" err || fail "zebimport --comp-file $file said: $(cat err)"
  [ "$("$BIN/zebdump" "$file")" = "$before" ] || fail "zebimport changed $file"
done

"$BIN/zebimport" sold.csv >out 2>err || fail "zebimport into the comp file: $(cat out err)"
grep -qF "2 imported" out || fail "zebimport into the comp file said: $(cat out)"

# One row is counted as one.
printf 'address,sold price,close date\n3 C St,95000,3/3/1998\n' >one.csv
"$BIN/zebimport" one.csv >out 2>err || fail "zebimport of one row: $(cat out err)"
grep -qF "one.csv: 1 row read, 1 imported" out || fail "zebimport of one row said: $(cat out)"
