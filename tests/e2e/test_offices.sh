# Two offices on one database server, set up as the README says: a
# database each, the office role's SQL that `zebdb init` prints run by the
# server's administrator, an appraiser role per office that imports its
# data directory (a numbered subdirectory too). Each office's stations read
# their own files and are refused the other's, in the server's words; the
# printed SQL run for a role that is another office's changes nothing;
# export writes only plain names inside its directory; rename gives a file
# to a numbered directory.
. "$(dirname "$0")/lib.sh"

BIN=$(cd "$BIN" && pwd)
CLUSTER="$(cd "$(dirname "$0")/../postgres" && pwd)/cluster.sh"
PG=$(mktemp -d /tmp/zebpg-offices.XXXXXX)
trap 'cd /; tm kill-server 2>/dev/null; bash "$CLUSTER" clean "$PG"; rm -rf "$TMP" "$SOCKET"' EXIT
bash "$CLUSTER" start "$PG" || fail "the test cluster did not start"
PSQL=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)/psql
admin() { "$PSQL" -q -X -h "$PG" -U zeb -v ON_ERROR_STOP=1 "$@"; }

for office in a b; do
  admin -d postgres -c "CREATE DATABASE office_$office" || fail "createdb office_$office"
  "$BIN/zebdb" --server "host=$PG user=zeb dbname=office_$office" init >"$TMP/$office.sql" ||
    fail "zebdb init: $(cat "$TMP/$office.sql")"
  grep -q "zeb_office_office_$office" "$TMP/$office.sql" || fail "the role is not named after the database"
  admin -d "office_$office" -f "$TMP/$office.sql" || fail "office $office's role SQL failed"
  admin -d "office_$office" -c "CREATE ROLE appraiser_$office LOGIN IN ROLE zeb_office_office_$office" \
    -c "ALTER ROLE appraiser_$office IN DATABASE office_$office SET role = 'zeb_office_office_$office'" ||
    fail "appraiser role $office"
  "$BIN/zebsample" "$TMP/$office" --comps $([ $office = a ] && echo 20 || echo 5) >/dev/null || fail "zebsample $office"
  mkdir "$TMP/$office/1"
  cp "$TMP/$office/ZEBPSU.DAT" "$TMP/$office/1/ZEBPSU.DAT"
  "$BIN/zebdb" --server "host=$PG user=appraiser_$office dbname=office_$office" import "$TMP/$office" \
    >"$TMP/import_$office.txt" || fail "import $office: $(cat "$TMP/import_$office.txt")"
  grep -q "^1/ZEBPSU.DAT: " "$TMP/import_$office.txt" || fail "the subdirectory's file: $(cat "$TMP/import_$office.txt")"
  rm -f "$TMP/$office"/*.DAT "$TMP/$office/1/ZEBPSU.DAT"
  echo "host=$PG user=appraiser_$office dbname=office_$office" >"$TMP/$office/ZEBDB.CONF"
done

# The tables a station makes belong to its office's role.
owners=$(admin -d office_b -At -c "SELECT string_agg(DISTINCT tableowner, ',') FROM pg_tables WHERE schemaname = 'zeb'")
[ "$owners" = zeb_office_office_b ] || fail "office b's tables belong to: $owners"

cd "$TMP" || fail "no $TMP"
"$BIN/zebdump" a/ZEBCOMPS.DAT | grep -q "^Records: 20$" || fail "office a does not read its comps"
"$BIN/zebdump" b/ZEBCOMPS.DAT | grep -q "^Records: 5$" || fail "office b does not read its comps"
"$BIN/zebdump" a/1/ZEBPSU.DAT | grep -q "^Records: " || fail "office a's subdirectory file"

# Office b's appraiser pointed at office a's database: refused, and said why.
mkdir "$TMP/b_at_a"
echo "host=$PG user=appraiser_b dbname=office_a" >"$TMP/b_at_a/ZEBDB.CONF"
"$BIN/zebdump" b_at_a/ZEBCOMPS.DAT >"$TMP/steal.txt" 2>&1 && fail "office b read office a's comps"
grep -q "permission denied for database" "$TMP/steal.txt" || fail "the refusal: $(cat "$TMP/steal.txt")"
"$BIN/zebdb" --server "host=$PG user=appraiser_b dbname=office_a" export "$TMP/stolen" >"$TMP/steal.txt" 2>&1 &&
  fail "office b exported office a's files"
grep -q "permission denied for database" "$TMP/steal.txt" || fail "the export's refusal: $(cat "$TMP/steal.txt")"
start sh -c "cd '$TMP/b_at_a' && '$BIN/zebforms'; echo ENDED; exec sleep 600"
wait_for "Office database not available. Program terminated"
wait_for "permission denied for database"
wait_for "ENDED"
tm kill-session

# Office b's administrator running the SQL for office a's role in office b's
# database: refused as a whole, nothing changes hands.
"$BIN/zebdb" --server "host=$PG user=zeb dbname=office_b" init --role zeb_office_office_a >"$TMP/wrong.sql" ||
  fail "zebdb init --role"
admin -d office_b -f "$TMP/wrong.sql" >"$TMP/wrong.txt" 2>&1 && fail "another office's role was taken"
grep -q "another office" "$TMP/wrong.txt" || fail "the refusal: $(cat "$TMP/wrong.txt")"
owner=$(admin -d office_b -At -c "SELECT nspowner::regrole FROM pg_namespace WHERE nspname = 'zeb'")
[ "$owner" = zeb_office_office_b ] || fail "office b's schema now belongs to $owner"

# Export: names that would leave the directory are refused; a subdirectory
# comes back as one.
admin -d office_a -c "INSERT INTO zeb.files SELECT '../ESCAPED.DAT', 'x1', format, spec, 0, 0, 0, counts, 0 FROM zeb.files WHERE name = 'ZEBPSU.DAT'" \
  -c "INSERT INTO zeb.files SELECT '/tmp/ABSOLUTE.DAT', 'x2', format, spec, 0, 0, 0, counts, 0 FROM zeb.files WHERE name = 'ZEBPSU.DAT'" ||
  fail "planting names"
"$BIN/zebdb" --server "host=$PG user=appraiser_a dbname=office_a" export "$TMP/out/a" >"$TMP/export.txt" &&
  fail "export took the planted names: $(cat "$TMP/export.txt")"
grep -q "^../ESCAPED.DAT: not a plain file name" "$TMP/export.txt" || fail "export: $(cat "$TMP/export.txt")"
grep -q "^/tmp/ABSOLUTE.DAT: not a plain file name" "$TMP/export.txt" || fail "export: $(cat "$TMP/export.txt")"
[ -e "$TMP/out/ESCAPED.DAT" ] || [ -e /tmp/ABSOLUTE.DAT ] && fail "export wrote outside its directory"
"$BIN/zebdump" "$TMP/out/a/1/ZEBPSU.DAT" | grep -q "^Records: " || fail "the subdirectory's file was not exported"

# A file of the data directory given to a numbered directory, as an office
# whose stations shared one file gives it to the directory it belongs to.
A="host=$PG user=appraiser_a dbname=office_a"
"$BIN/zebdb" --server "$A" rename ZEBCOMPS.DAT 1/ZEBCOMPS.DAT >"$TMP/rename.txt" 2>&1 ||
  fail "rename: $(cat "$TMP/rename.txt")"
"$BIN/zebdump" a/1/ZEBCOMPS.DAT | grep -q "^Records: 20$" || fail "the renamed comps are not in 1/"
"$BIN/zebdump" a/ZEBCOMPS.DAT >/dev/null 2>&1 && fail "the old name is still there"
"$BIN/zebdb" --server "$A" rename ADDM.DAT 1/ZEBCOMPS.DAT >"$TMP/rename.txt" 2>&1 && fail "rename over a file"
grep -q "a file of the new name is there" "$TMP/rename.txt" || fail "rename over a file: $(cat "$TMP/rename.txt")"
admin -d office_a -c "DELETE FROM zeb.files WHERE name LIKE '%ESCAPED.DAT' OR name LIKE '%ABSOLUTE.DAT'" ||
  fail "removing the planted names"
"$BIN/zebdb" --server "$A" check >"$TMP/check.txt" || fail "check after the renames: $(cat "$TMP/check.txt")"
grep -q "^1/ZEBCOMPS.DAT: 20 records, ok$" "$TMP/check.txt" || fail "check: $(cat "$TMP/check.txt")"
exit 0
