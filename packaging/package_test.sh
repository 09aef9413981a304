#!/bin/sh
# Makes the package from the build tree, unpacks it into a scratch root and
# checks what an installed system gets: the file name, the dependencies,
# every program with its man page answering --help and --version, usage
# errors with status 2, and the printer files that zebsample also makes.
#   sh package_test.sh BUILD_DIR DEB_FILE VERSION PROGRAM...
set -u
build=$1 deb=$2 version=$3
shift 3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in dpkg-deb dpkg-shlibdeps; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is needed (dpkg-dev)"; exit 1; }
done
rm -f "$deb"
cmake --build "$build" --target package >"$root/build.log" 2>&1 || {
  cat "$root/build.log"; echo "FAIL: the package was not made"; exit 1; }
[ -f "$deb" ] || { ls "$build"/*.deb; echo "FAIL: no $deb"; exit 1; }

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
# Found by dpkg-shlibdeps from the programs, and the PDF printer's faces.
for package in libc6 libsqlite3 libncursesw6 libcairo2 libpq5 fonts-urw-base35; do
  echo "$depends" | grep -q "\\b$package\\b" || fail "Depends lacks $package: $depends"
done

dpkg -x "$deb" "$root/fs" || { echo "FAIL: dpkg -x"; exit 1; }
bin=$root/fs/usr/bin
for program in "$@"; do
  [ -x "$bin/$program" ] || { fail "$program is not in /usr/bin"; continue; }
  [ -s "$root/fs/usr/share/man/man1/$program.1.gz" ] || fail "$program has no man page"
  "$bin/$program" --help >"$root/out" 2>"$root/err"
  status=$?
  [ $status -eq 0 ] || fail "$program --help: exit status $status"
  head -n 1 "$root/out" | grep -q "^Usage: $program\\b" || fail "$program --help: $(head -n 1 "$root/out")"
  grep -q '^Environment:' "$root/out" || fail "$program --help names no environment"
  [ -s "$root/err" ] && fail "$program --help wrote to stderr: $(cat "$root/err")"
  out=$("$bin/$program" --version)
  status=$?
  [ $status -eq 0 ] || fail "$program --version: exit status $status"
  [ "$out" = "$program (zeb-appraisal) $version" ] || fail "$program --version: $out"
done
# refused STATUS PATTERN: runs each "program args" line of standard input
# in the scratch root, which must end with STATUS, one line on stderr
# matching PATTERN (PROGRAM standing for the program) and nothing on stdout.
refused() {
  while read -r program args; do
    [ -x "$bin/$program" ] || continue
    # shellcheck disable=SC2086  # the arguments are words of the table
    (cd "$root" && "$bin/$program" $args) >"$root/out" 2>"$root/err" </dev/null
    status=$?
    [ $status -eq "$1" ] || fail "$program $args: exit status $status, not $1"
    [ "$(wc -l <"$root/err")" -eq 1 ] && grep -q "$(echo "$2" | sed "s/PROGRAM/$program/")" "$root/err" ||
      fail "$program $args: not the one line expected: $(cat "$root/err")"
    [ -s "$root/out" ] && fail "$program $args wrote to standard output: $(cat "$root/out")"
  done
}
# The modules keep their positional command lines; these are the tools'
# command lines they cannot take: each gives one usage line and status 2.
refused 2 '^usage: PROGRAM' <<'CASES'
zebforms --no-such-option
zebforms one two
zebkeys --no-such-option
zebkeys extra
zebdump
zebdump FILE --key
zebdump FILE --no-such-option
zebdump --no-such-option
zebsample --no-such-option
zebsample one two
zebpdf
zebpdf --preload
zebpdf IN OUT EXTRA
zebimport
zebimport --no-such-option
zebdb
zebdb --no-such-option
zebdb import
zebmarket
zebmarket --no-such-option
zebmarket FILE --price 9-1
CASES
# The modules started with too few arguments: one line naming what they
# need, status 1, before the terminal is touched.
refused 1 '^PROGRAM: needs .* given$' <<'CASES'
ZEBMKT2 ZEB
ZEBXCOM ZEB 0 5
CASES

# zebsample without a directory makes a new one here and says which; the
# package's printer files are those of that set.
mkdir "$root/work"
said=$(cd "$root/work" && "$bin/zebsample" --comps 5) || fail "zebsample without DIR failed: $said"
made=$(cd "$root/work" && ls)
[ "$(echo "$made" | wc -l)" -eq 1 ] || fail "zebsample made $made"
echo "$said" | grep -qF "$made" || fail "zebsample did not say where: $said"
share=$root/fs/usr/share/zeb-appraisal
[ -s "$share/zebtitle.tpl" ] || fail "no templates in /usr/share/zeb-appraisal"
for file in "$share"/*; do
  cmp -s "$file" "$root/work/$made/$(basename "$file")" || fail "$(basename "$file") differs from zebsample's"
done
for doc in README.md.gz changelog.gz copyright; do
  [ -s "$root/fs/usr/share/doc/zeb-appraisal/$doc" ] || fail "no $doc in /usr/share/doc/zeb-appraisal"
done

[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "package $(basename "$deb") checked: $# programs"
