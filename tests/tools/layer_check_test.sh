#!/usr/bin/env bash
# The layer check on this tree, then on copies of it: an include of a higher folder, a window
# part in a core folder and a header of Qt's window modules in the core each fail it.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
check="$source_dir/tools/check-layers.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/layer-check.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# plant NAME COMMAND -- runs COMMAND in a fresh copy, then wants the check to fail.
plant() {
  rm -rf "$work/tree"
  mkdir "$work/tree"
  cp -r "$source_dir"/{platform,texts,engine,calibration,projectedits,files,controls,mainwindow,app} "$work/tree/"
  (cd "$work/tree" && eval "$2")
  if "$check" "$work/tree" >/dev/null 2>&1; then
    echo "FAILED: $1 passed the check"
    failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}

"$check" "$source_dir" || { echo "FAILED: the tree itself"; failures=$((failures + 1)); }
plant "engine/ includes files/" "echo '#include \"files/modelfile.h\"' >>engine/tokens.cpp"
plant "a window part in calibration/" "touch calibration/plotter_ui.cpp"
plant "a widget header in projectedits/" "echo '#include <QLineEdit>' >>projectedits/units.h"
plant "a Qt window module by its folder in files/" "echo '#include <QtGui/QColor>' >>files/exports.cpp"
exit $((failures > 0))
