#!/usr/bin/env bash
# Keeps the arrows pointing down: a folder includes only itself and the folders listed before
# it. The widget-free core comes first, lowest to highest; then the windows: the controls,
# which know nothing of the main window, the main window built of them, and the program's start.
# Checks the tree it sits in, or the one named: tools/check-layers.sh [TREE].
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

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

# The first six folders are the widget-free core: no window part (*_ui.*) and no header of Qt's
# window modules, so the benchmark driver and the tests run the core without a display.
core=(platform texts engine calibration projectedits files)
ui_files=$(find "${core[@]}" -name '*_ui.*')
if [ -n "$ui_files" ]; then
  echo "Layer check: a window part in the core (windows belong in mainwindow/):" >&2
  echo "$ui_files" >&2
  status=1
fi
gui_modules=(QtWidgets QtGui QtCharts QtPrintSupport)
qt_include=$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' -printf '%h\n' -quit 2>/dev/null || true)
gui_headers=("${gui_modules[@]}")
if [ -n "$qt_include" ]; then
  for m in "${gui_modules[@]}"; do
    [ -d "$qt_include/$m" ] || continue
    mapfile -t -O "${#gui_headers[@]}" gui_headers < <(find "$qt_include/$m" -maxdepth 1 -type f ! -name '*.h' -printf '%f\n')
  done
fi
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*<(($(IFS='|'; echo "${gui_modules[*]}"))/|($(IFS='|'; echo "${gui_headers[*]}"))>)"
if hits=$(grep -rEnH --include='*.h' --include='*.cpp' "$pattern" "${core[@]}"); then
  echo "Layer check: the core includes a header of Qt's window modules:" >&2
  echo "$hits" >&2
  status=1
fi
exit $status
