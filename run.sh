#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo account set on first use and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
BIN="$PWD/build/bin"
HOME_DIR="${PAXMOR_HOME:-$BIN}"
if [ ! -f "$HOME_DIR/database.ini" ] || ! grep -q '^\[演示帐套\]' "$HOME_DIR/database.ini"; then
  "$BIN/acctset" create --home "$HOME_DIR" --name 演示帐套 --demo
fi
export PAXMOR_HOME="$HOME_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Start the program under a virtual display, for example:"
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' ./run.sh"
  echo "or set QT_QPA_PLATFORM=offscreen to run it without showing anything."
  exit 1
fi
exec "$BIN/main" "$@"
