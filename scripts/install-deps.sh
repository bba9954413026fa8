#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config ccache
          qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc libgl1-mesa-dev
          postgresql odbc-postgresql unixodbc
          libsqlite3-dev sqlite3 googletest libgtest-dev libgmock-dev libbenchmark-dev
          libquazip1-qt6-dev libfreexl-dev libsodium-dev fonts-noto-cjk xvfb xauth xdotool x11-utils desktop-file-utils locales dpkg-dev)
# The Debian package: manual pages from the help texts, scalable icons, and its checks.
packages+=(help2man qt6-svg-dev lintian appstream)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then SUDO="sudo"; else
    echo "These Debian packages are missing and we are not root: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
