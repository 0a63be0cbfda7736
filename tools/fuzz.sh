#!/usr/bin/env bash
# Runs one fuzz target: tools/fuzz.sh TARGET [SECONDS]
#   TARGET   a name of fuzz/TARGET_fuzz.cpp (no argument: lists them)
#   SECONDS  at most this long (default 1800); it also stops after 10^7 executions.
# Seeds come from fuzz/corpus/TARGET, new inputs grow build/fuzz/corpus/TARGET, and every crash,
# hang (1 s an input), property failure, sanitizer report or allocation beyond 2 GB is kept in
# fuzz/findings/TARGET: add it to the owning test suite once fixed (the test build replays it).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ]; then
  ls fuzz/*_fuzz.cpp | sed 's|fuzz/||; s|_fuzz.cpp||'
  exit 0
fi
target=$1
seconds=${2:-1800}
[ -f "fuzz/${target}_fuzz.cpp" ] || { echo "no fuzz target '$target' (fuzz/${target}_fuzz.cpp)" >&2; exit 2; }

scripts/install-deps.sh
scripts/install-deps.sh scripts/fuzz-packages.txt

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF \
    -DVELMORA_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target "${target}_fuzz"

work=build/fuzz/corpus/$target
findings=fuzz/findings/$target
mkdir -p "$work" "$findings" "fuzz/corpus/$target"
options=(-max_total_time="$seconds" -runs=10000000 -timeout=1 -rss_limit_mb=2048
         -malloc_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1)
[ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")

export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
set +e
"build/fuzz/${target}_fuzz" "${options[@]}" "$work" "fuzz/corpus/$target"
status=$?
set -e
kept=$(find "$findings" -type f | wc -l)
echo "fuzz $target: exit $status, $kept finding(s) kept in $findings"
exit $status
