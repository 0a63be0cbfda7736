#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer + UndefinedBehaviorSanitizer) and runs every suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
tools/check-layers.sh
tools/check-caption-keys.sh
jobs=$(nproc)
# Line tables are enough for sanitizer reports and keep the build quick on small machines.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DVELMORA_SANITIZE=ON >/dev/null
scripts/check-deps.sh build/test
cmake --build build/test -j"$jobs"
cd build/test
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j"$jobs" --output-on-failure
