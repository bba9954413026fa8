#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server and runs every test
# (offscreen); database tests run once on SQLite and once on PostgreSQL; then builds the Debian
# package and tries it (scripts/test-package.sh). Non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
source scripts/test-postgres.sh
pg_test_server_start
# ctest runs in the background so that a signal reaches this script at once: the trap stops ctest,
# and the EXIT trap of pg_test_server_start removes the server.
ctest --test-dir build --output-on-failure --timeout 600 -j "$(nproc)" &
ctest_pid=$!
trap 'kill -TERM "$ctest_pid" 2>/dev/null; exit 130' INT TERM HUP
wait "$ctest_pid"
# The Debian package: its contents, and the installed program's first start from an unpacked copy.
scripts/test-package.sh
