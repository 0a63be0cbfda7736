#!/usr/bin/env bash
# Builds the release configuration and starts the program with its arguments.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "velmora: no display found (DISPLAY is not set); start it from a desktop session." >&2
  exit 1
fi
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target velmora
exec build/release/velmora "$@"
