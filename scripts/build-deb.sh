#!/usr/bin/env bash
# Builds the Debian package build/paxmor_<version>_<arch>.deb: installs what is missing, builds
# (Release) and packs the install rules with CPack. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
rm -f build/paxmor_*.deb
(cd build && cpack -G DEB >/dev/null)
ls build/paxmor_*.deb
