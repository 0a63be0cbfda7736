#!/usr/bin/env bash
# Builds the release configuration and starts the program with its arguments. It installs only
# what building and running the program needs (scripts/packages-run.txt); ./test.sh the rest.
set -euo pipefail
cd "$(dirname "$0")"
# Nothing is installed or built for a program that could not show its window.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "velmora: no display found (DISPLAY is not set); start it from a desktop session." >&2
  exit 1
fi
scripts/install-deps.sh scripts/packages-run.txt
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target velmora
exec build/release/velmora "$@"
