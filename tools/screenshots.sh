#!/usr/bin/env bash
# Starts the program's windows under Xvfb and saves a PNG of every step, the about box and the
# splash: tools/screenshots.sh [OUTPUT_DIR] (default build/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-build/screenshots}")"
scripts/install-deps.sh
cmake -S . -B build/shots -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=OFF >/dev/null
cmake --build build/shots -j4 --target shell_screenshots_test run_screenshots_test window_screenshots_test \
  calibration_screenshots_test
mkdir -p "$out"
VELMORA_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" build/shots/shell_screenshots_test
VELMORA_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" build/shots/run_screenshots_test
VELMORA_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" build/shots/window_screenshots_test
VELMORA_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" build/shots/calibration_screenshots_test
echo "Screenshots in $out"
