#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer + UndefinedBehaviorSanitizer) and runs every suite.
set -euo pipefail
cd "$(dirname "$0")"
# Everything: what ./run.sh installs and what the tests need besides.
scripts/install-deps.sh scripts/packages-run.txt scripts/packages-test.txt
tools/check-layers.sh
tools/check-caption-keys.sh
jobs=$(nproc)
# ./run.sh installs the run list alone: the release configuration it builds must find every
# package there.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
scripts/check-deps.sh build/release scripts/packages-run.txt
# Line tables are enough for sanitizer reports and keep the build quick on small machines.
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DVELMORA_SANITIZE=ON >/dev/null
scripts/check-deps.sh build/test scripts/packages-run.txt scripts/packages-test.txt
cmake --build build/test -j"$jobs"
cd build/test
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j"$jobs" --output-on-failure
