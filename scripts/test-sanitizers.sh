#!/usr/bin/env bash
# Builds the tree with AddressSanitizer and UndefinedBehaviorSanitizer (GCC, -O1, frame pointers
# kept) in build-asan/ and runs the test suite there, on SQLite and on a throw-away PostgreSQL
# server as test.sh does. A finding is a failure: the test program stops at the first report.
#   scripts/test-sanitizers.sh [ctest -R regex]
# With a regex only the tests it selects run (all of them are still built; PAXMOR_ONLY limits the
# test folders that are built, as for scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
filter="${1:-}"
scripts/install-deps.sh
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
fi
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DCMAKE_MODULE_LINKER_FLAGS="$sanitize" -DPAXMOR_ONLY="${PAXMOR_ONLY:-}" "${launcher[@]}" >/dev/null
cmake --build build-asan --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
# Leaks are not checked: Qt, fontconfig and the SQL drivers keep allocations for the life of the
# process by design, and a test program ends right after its tests.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=0:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
source scripts/test-postgres.sh
pg_test_server_start
args=(--test-dir build-asan --output-on-failure --timeout 1800 -j "$(nproc)")
[ -n "$filter" ] && args+=(-R "$filter")
ctest "${args[@]}" &
ctest_pid=$!
trap 'kill -TERM "$ctest_pid" 2>/dev/null; exit 130' INT TERM HUP
wait "$ctest_pid"
