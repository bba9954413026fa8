#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs the named target (or all of them, one after
# the other) for the given number of seconds each.
#   scripts/fuzz.sh <name|all> <seconds>
# Names are those of fuzz/<name>_fuzzer.cpp. Each run starts from the seeds in fuzz/corpus/<name>/
# and keeps the inputs it finds in build-fuzz/corpus/<name>/ (the seeds in the repository are not
# changed). A finding stops the target, leaves its input in build-fuzz/crashes/<name>/ and makes
# the script fail; turn that input into a test case of the normal suite once it is fixed.
# clang-14 and libfuzzer-14-dev are installed when missing (plain builds and tests do not need them).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh <name|all> <seconds>" >&2
  exit 2
fi
which_target="$1"
seconds="$2"

available=()
for f in fuzz/*_fuzzer.cpp; do
  available+=("$(basename "$f" _fuzzer.cpp)")
done
if [ "$which_target" = all ]; then
  targets=("${available[@]}")
elif [[ " ${available[*]} " == *" $which_target "* ]]; then
  targets=("$which_target")
else
  echo "no fuzz target $which_target (there are: ${available[*]})" >&2
  exit 2
fi

# The compiler and libFuzzer, when missing.
if ! command -v clang++-14 >/dev/null || ! ls /usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends clang-14 libfuzzer-14-dev
fi
scripts/install-deps.sh

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
fi
cmake -S . -B build-fuzz -G Ninja -DPAXMOR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" "${launcher[@]}" >/dev/null
build_targets=()
for t in "${targets[@]}"; do build_targets+=("${t}_fuzzer"); done
cmake --build build-fuzz --parallel "$(nproc)" --target "${build_targets[@]}"

export QT_QPA_PLATFORM=offscreen
# A finding is a failure at once; the stack traces name the lines.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
status=0
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/crashes/$t"
  echo "== $t: ${seconds}s"
  if ! "build-fuzz/bin/${t}_fuzzer" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
       -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$t/" \
       "build-fuzz/corpus/$t" "fuzz/corpus/$t"; then
    echo "== $t: FINDING, input in build-fuzz/crashes/$t/" >&2
    status=1
  fi
done
exit $status
