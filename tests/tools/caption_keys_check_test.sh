#!/usr/bin/env bash
# The caption key check on this tree, then on copies of it: a key planted in the core fails it,
# whether the key comes from the caption table, from the window's language rows (one added to
# the rows is found without editing the check) or from the palette's table of button names; a
# key in a comment or as a member name does not.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
check="$source_dir/tools/check-caption-keys.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/caption-keys.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME WANTED-STATUS [TEXT THE REPORT MUST NAME] -- runs the check on $work/tree.
expect() {
  local output status
  output=$("$check" "$work/tree" 2>&1)
  status=$?
  if [ "$status" -ne "$2" ] || { [ -n "${3:-}" ] && ! grep -qF -- "$3" <<<"$output"; }; then
    echo "FAILED: $1 (status $status, wanted $2${3:+, naming $3})"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}

fresh_copy() {
  rm -rf "$work/tree"
  mkdir "$work/tree"
  cp -r "$source_dir"/{engine,calibration,projectedits,files,texts,mainwindow} "$work/tree/"
}

"$check" "$source_dir" || { echo "FAILED: the tree itself"; failures=$((failures + 1)); }

fresh_copy
expect "an untouched copy" 0

fresh_copy
echo 'const QString planted = QStringLiteral("LabelNorm1");' >>"$work/tree/engine/tokens.cpp"
expect "a key of the caption table in engine/" 1 '"LabelNorm1"'

fresh_copy
echo 'const char* planted = u8R"(the Label26 caption)";' >>"$work/tree/files/exports.cpp"
expect "a key of the language rows, a word of a raw literal in files/" 1 '"Label26"'

fresh_copy
echo 'const char* planted = "ButtonYdeXOrd2";' >>"$work/tree/projectedits/modeleditor.cpp"
expect "a function palette button, a key of a row made in a loop" 1 '"ButtonYdeXOrd2"'

fresh_copy
echo 'const QString planted = u"LabelBrandNew";' >>"$work/tree/calibration/curvefit.cpp"
expect "a name no row uses yet" 0
sed -i 's|LanguageRow("LabelComponent", {Cap(9)}),|&\n        LanguageRow("LabelBrandNew", {Cap(9)}),|' \
  "$work/tree/mainwindow/graf_pageslanguage_ui.cpp"
expect "the same name once a language row is keyed by it" 1 '"LabelBrandNew"'

fresh_copy
printf '%s\n' '// LabelNorm1 and "Label47" in a comment' '/* "TabSheet22" */' \
  'const QString planted = QStringLiteral("x") + results.Label12 + QStringLiteral("y");' \
  'const QString fits = QStringLiteral("OLS, ILS or TLS");' \
  'const QString quoted = QChar(u'"'"'"'"'"') + results.Label12 + QChar(u'"'"'"'"'"');' \
  >>"$work/tree/projectedits/units.cpp"
expect "comments, members, the fit methods and quote characters" 0

exit $((failures > 0))
