#!/usr/bin/env bash
# Checks for a display, installs what is missing, builds, creates the demo account set on first use
# and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
# The display first: without one nothing below would be of use.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Start the program under a virtual display, for example:"
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' ./run.sh"
  echo "or set QT_QPA_PLATFORM=offscreen to run it without showing anything."
  exit 1
fi
scripts/install-deps.sh
scripts/build.sh
BIN="$PWD/build/bin"
HOME_DIR="${PAXMOR_HOME:-$BIN}"
DEMO=演示帐套
if [ ! -f "$HOME_DIR/database.ini" ] || ! grep -q "^\[$DEMO\]" "$HOME_DIR/database.ini"; then
  if [ -f "$HOME_DIR/data/$DEMO.db" ]; then
    # The demo's database is there but database.ini no longer lists it (the file was replaced or
    # edited): list it again rather than stop; its data stay as they are.
    echo "$HOME_DIR/data/$DEMO.db exists but $HOME_DIR/database.ini does not list it: listing it again."
    echo "(For a fresh demo company remove data/$DEMO.db and data/$DEMO.udl and run ./run.sh again.)"
    if [ ! -f "$HOME_DIR/data/$DEMO.udl" ]; then
      printf '[oledb]\n; Everything after this line is an OLE DB initstring\nProvider=SQLite;Data Source=data/%s.db\n' \
        "$DEMO" >"$HOME_DIR/data/$DEMO.udl"
    fi
    if [ -s "$HOME_DIR/database.ini" ] && [ -n "$(tail -c 1 "$HOME_DIR/database.ini")" ]; then
      echo >>"$HOME_DIR/database.ini"
    fi
    printf '[%s]\nDATALINK=data/%s.udl\n' "$DEMO" "$DEMO" >>"$HOME_DIR/database.ini"
  else
    # A data link left behind without its database names nothing: it goes, and the demo is made.
    rm -f "$HOME_DIR/data/$DEMO.udl"
    "$BIN/acctset" create --home "$HOME_DIR" --name "$DEMO" --demo
  fi
fi
export PAXMOR_HOME="$HOME_DIR"
exec "$BIN/main" "$@"
