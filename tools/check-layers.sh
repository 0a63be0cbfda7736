#!/usr/bin/env bash
# Keeps the arrows pointing down: a folder includes only itself and the folders listed before
# it. The widget-free core comes first, lowest to highest; then the windows: the controls,
# which know nothing of the main window, the main window built of them, and the program's start.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(platform texts engine calibration projectedits files controls mainwindow app)

status=0
for i in "${!layers[@]}"; do
  higher=("${layers[@]:i+1}")
  ((${#higher[@]})) || break
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($(IFS='|'; echo "${higher[*]}"))/"
  found=0
  hits=$(grep -rEnH --include='*.h' --include='*.cpp' "$pattern" "${layers[i]}") || found=$?
  if [ "$found" -eq 0 ]; then
    echo "Layer check: ${layers[i]}/ includes a higher layer:" >&2
    echo "$hits" >&2
    status=1
  elif [ "$found" -gt 1 ]; then
    status=1 # grep could not read the folder and has said why
  fi
done
exit $status
