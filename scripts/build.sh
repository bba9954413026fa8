#!/usr/bin/env bash
# Configures and builds the whole tree (Release, Ninja) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
# ccache keeps rebuilds of unchanged sources cheap; paths below the parent folder stay relative
# so several checkouts share one cache.
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build --parallel "$(nproc)"
