#!/usr/bin/env bash
# ./run.sh on a copy beside stand-ins: scripts/install-deps.sh, scripts/build.sh, build/bin/acctset
# and build/bin/main only note that they ran. Checked: without a display it stops before
# installing or building; a demo database that database.ini no longer lists is listed again (the
# program starts, nothing is created over it); a fresh folder gets the demo made.
set -uo pipefail
script="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

setup() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts" "$work/tree/build/bin"
  cp "$script" "$work/tree/run.sh"
  for stub in scripts/install-deps.sh scripts/build.sh; do
    printf '#!/usr/bin/env bash\necho "%s" >>"%s/calls"\n' "$stub" "$work/tree" >"$work/tree/$stub"
  done
  printf '#!/usr/bin/env bash\necho "acctset $*" >>"%s/calls"\n' "$work/tree" >"$work/tree/build/bin/acctset"
  printf '#!/usr/bin/env bash\necho "main $*" >>"%s/calls"\n' "$work/tree" >"$work/tree/build/bin/main"
  chmod +x "$work/tree/scripts/"*.sh "$work/tree/build/bin/"*
  : >"$work/tree/calls"
}

# 1. No display: the message, exit 1, and neither install nor build ran.
setup
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/tree/run.sh" 2>&1); code=$?
[ "$code" -eq 1 ] || fail "no display: exit code $code, expected 1"
grep -q "No display found" <<<"$out" || fail "no display: message missing: $out"
[ -s "$work/tree/calls" ] && fail "no display: ran before checking the display: $(cat "$work/tree/calls")"

# 2. The demo's database is there, database.ini lists another set only: listed again, not created.
setup
home="$work/tree/build/bin"
mkdir -p "$home/data"
echo "SQLite format 3" >"$home/data/演示帐套.db"
printf '[别的帐套]\nDATALINK=data/other.udl' >"$home/database.ini"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen PAXMOR_HOME= "$work/tree/run.sh" --open X 2>&1); code=$?
[ "$code" -eq 0 ] || fail "unlisted demo: exit code $code: $out"
grep -q '^acctset' "$work/tree/calls" && fail "unlisted demo: acctset create ran over the existing file"
grep -q '^main --open X$' "$work/tree/calls" || fail "unlisted demo: the program did not start: $(cat "$work/tree/calls")"
grep -qx '\[演示帐套\]' "$home/database.ini" || fail "unlisted demo: not listed again: $(cat "$home/database.ini")"
grep -qx '\[别的帐套\]' "$home/database.ini" || fail "unlisted demo: the other set's section was lost"
grep -qx 'DATALINK=data/other.udl' "$home/database.ini" || fail "unlisted demo: the other set's line was spoiled: $(cat "$home/database.ini")"
grep -q 'Data Source=data/演示帐套.db' "$home/data/演示帐套.udl" || fail "unlisted demo: no data link written"
[ "$(cat "$home/data/演示帐套.db")" = "SQLite format 3" ] || fail "unlisted demo: the database file was changed"

# 3. A second run finds it listed and starts at once.
: >"$work/tree/calls"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen PAXMOR_HOME= "$work/tree/run.sh" >/dev/null 2>&1 || fail "second run failed"
[ "$(grep -c '^\[演示帐套\]' "$home/database.ini")" -eq 1 ] || fail "listed twice"
grep -q '^acctset' "$work/tree/calls" && fail "second run: acctset ran"

# 4. A fresh folder: the demo is created.
setup
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen PAXMOR_HOME= "$work/tree/run.sh" >/dev/null 2>&1 || fail "fresh: run failed"
grep -q '^acctset create --home .* --name 演示帐套 --demo$' "$work/tree/calls" || fail "fresh: demo not created: $(cat "$work/tree/calls")"

[ "$failures" -eq 0 ] && echo "run.sh checks passed"
exit "$failures"
