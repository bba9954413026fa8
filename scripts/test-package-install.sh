#!/usr/bin/env bash
# Installs the Debian package into a fresh, minimal Debian 12 root made with mmdebstrap from
# Debian's mirrors, with `apt-get install ./paxmor_….deb`: proves that Depends names everything
# the program needs. In that root it then runs the commands without a display, makes the demo
# account set with paxmor-acctset (which needs Qt's SQLite driver), installs the package over
# itself and removes it, checking that nothing of it is left. Slow (downloads a base system and
# Qt): run it by hand or with PAXMOR_TEST_INSTALL=1 scripts/test-package.sh.
# Usage: scripts/test-package-install.sh [package.deb] (default: build/paxmor_*.deb).
# Exit code 0 also when the check had to be skipped (it says so), non-zero on a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:-$(ls build/paxmor_*.deb | head -1)}")
skip() { echo "package install test: skipped: $*"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "needs root (mmdebstrap in root mode)"
if ! command -v mmdebstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null 2>&1 \
    || skip "mmdebstrap cannot be installed"
fi
mirror=${PAXMOR_DEBIAN_MIRROR:-http://deb.debian.org/debian}
name=$(basename "$deb")
log=$(mktemp /tmp/paxmor-install.XXXXXX.log)
# Each hook runs in the finished root ($1); a failing hook fails mmdebstrap.
in_root() { printf 'chroot "$1" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=/root LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive %s' "$1"; }
if ! mmdebstrap --mode=root --variant=apt --quiet bookworm /dev/null "$mirror" \
    --customize-hook="copy-in '$deb' /tmp" \
    --customize-hook="$(in_root "apt-get install -y --no-install-recommends /tmp/$name")" \
    --customize-hook="$(in_root "sh -ec 'for c in paxmor paxmor-acctset paxmor-report-designer; do \$c --version; \$c --help >/dev/null; done'")" \
    --customize-hook="$(in_root "paxmor-acctset create --name 演示帐套 --demo")" \
    --customize-hook="$(in_root "test -s /root/.local/share/paxmor/data/演示帐套.db")" \
    --customize-hook="$(in_root "apt-get install -y --reinstall /tmp/$name")" \
    --customize-hook="$(in_root "apt-get remove -y paxmor")" \
    --customize-hook="$(in_root "sh -ec 'test ! -e /usr/lib/paxmor && test ! -e /usr/bin/paxmor && ! dpkg -l paxmor | grep -q ^ii'")" \
    >"$log" 2>&1; then
  if grep -qiE "could not resolve|failed to fetch|temporary failure|network is unreachable|connection (refused|timed out)" "$log"; then
    skip "Debian's mirror $mirror cannot be reached (see $log)"
  fi
  cat "$log" >&2
  echo "package install test: $name does not install, run or remove cleanly in a fresh Debian root" >&2
  exit 1
fi
grep -E '^paxmor(-acctset|-report-designer)? [0-9]|acctset: ' "$log" || true
rm -f "$log"
echo "package install test: $name installs with its dependencies into a fresh Debian 12 root, runs, reinstalls and removes cleanly"
