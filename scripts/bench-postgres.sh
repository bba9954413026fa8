#!/usr/bin/env bash
# Runs the PostgreSQL benchmarks (build/bin/bench_postgres) on a throw-away server; arguments go
# to the benchmark program (e.g. --benchmark_filter=NewBillNumber).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/test-postgres.sh
pg_test_server_start
build/bin/bench_postgres "$@"
