#!/usr/bin/env bash
# Installs what is missing, builds the debug configuration with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh
jobs=$(nproc)
# Line tables are enough for sanitizer traces and keep a 2-core build well inside its budget.
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DQUILLORY_SANITIZE=ON -DQUILLORY_BENCH=OFF >/dev/null
cmake --build build/debug -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/debug -j "$jobs" --output-on-failure --timeout 300
