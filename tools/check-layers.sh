#!/usr/bin/env bash
# Keeps the arrows pointing down: the widget-free core never includes a window, a control or
# the program's start, and the project edits never reach up into the model files.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
forbid() { # forbid FOLDERS... -- TARGETS...
  local folders=() targets=()
  while [ "$1" != "--" ]; do folders+=("$1"); shift; done
  shift
  targets=("$@")
  local pattern
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($(IFS='|'; echo "${targets[*]}"))/"
  local hits
  if hits=$(grep -rEnH --include='*.h' --include='*.cpp' "$pattern" "${folders[@]}"); then
    echo "Layer check: a lower layer includes a higher one:" >&2
    echo "$hits" >&2
    status=1
  fi
}

forbid platform engine texts files projectedits -- mainwindow app controls
forbid platform engine texts projectedits -- files
exit $status
