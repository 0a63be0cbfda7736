#!/usr/bin/env bash
# Regenerates every picture under resources/pictures/ and resources/pictures.qrc.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S tools/pictures -B build/pictures -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/pictures -j4 >/dev/null
rm -rf resources/pictures
QT_QPA_PLATFORM=offscreen build/pictures/drawpictures resources
echo "pictures written to resources/pictures/"
