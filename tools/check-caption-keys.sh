#!/usr/bin/env bash
# Keeps the window's component names out of the core. The core says what a caption is (an enum
# of texts/) and texts/ knows which component shows it; a component name in engine/,
# calibration/, projectedits/ or files/ means the core is asking the window again.
#
# The keys are read from where they live, so a new one is covered without editing this script:
#   - the caption table, texts/captioncompositions.cpp: its plain "..." literals (the components
#     it names; its texts are u"..." literals);
#   - the window's language rows, the files of mainwindow/ that define the *LanguageRows()
#     functions: the first "..." literal of each call that makes a row (a name ending in Row,
#     Hint or Heading), the component the row is keyed by;
#   - the window's tables of component names that key rows made in a loop, the literals of any
#     k...ComponentNames initializer in mainwindow/ (the function palette's buttons).
# A file of the core fails when a key stands as a whole word inside one of its string literals
# (u"", u8"", L"", raw literals too). Comments are not read: a struct member of the hidden
# result panel named like a component (TResultTexts::Label12) is code, not a caption key.
# OLS, ILS and TLS are left out: the fit methods' buttons are named by the methods, whose
# abbreviations the core's texts use as words.
#
# Usage: tools/check-caption-keys.sh [ROOT]   (ROOT: the source tree, by default this one)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

table=texts/captioncompositions.cpp
mapfile -t rowFiles < <(grep -lE '[A-Za-z]+LanguageRows\(\)[[:space:]]*\{' mainwindow/*.cpp)
if [ ! -f "$table" ] || [ ${#rowFiles[@]} -eq 0 ]; then
  echo "Caption key check: $table or the window's language rows are missing" >&2
  exit 1
fi

keys=$(
  {
    grep -ohE '(^|[^A-Za-z0-9_])"[A-Za-z_][A-Za-z0-9_]*"' "$table" | grep -oE '"[^"]+"'
    grep -ohE '\b[A-Za-z]*(Row|Hint|Heading)\(([^"()]*,[[:space:]]*)?"[A-Za-z_][A-Za-z0-9_]*"' \
      "${rowFiles[@]}" | grep -oE '"[^"]+"$'
    perl -0ne 'print "$1\n" while /\bk\w*ComponentNames\b[^=;{]*=\s*\{(.*?)\};/gs' mainwindow/*.cpp |
      grep -oE '"[A-Za-z_][A-Za-z0-9_]*"'
  } | tr -d '"' | grep -vxE 'OLS|ILS|TLS' | sort -u
)
if [ -z "$keys" ]; then
  echo "Caption key check: no caption keys found in $table and ${rowFiles[*]}" >&2
  exit 1
fi

CAPTION_KEYS="$keys" perl -e '
  my @keys = split /\n/, $ENV{CAPTION_KEYS};
  my $key = join "|", map { quotemeta } @keys;
  my $status = 0;
  for my $file (@ARGV) {
    open(my $in, "<", $file) or do { print STDERR "Caption key check: cannot read $file\n"; $status = 1; next };
    local $/;
    my $src = <$in>;
    # Comments, character literals, raw and plain string literals, in the order they start.
    while ($src =~ m{ (//[^\n]*) | (/\*.*?\*/) | (\x27(?:[^\x27\\\n]|\\.)*\x27)
                    | (?:u8|[uUL])?R"([^(\s"]*)\((.*?)\)\4"
                    | (?:u8|[uUL])?"((?:[^"\\\n]|\\.)*)" }gsx) {
      my ($at, $text) = ($-[0], defined $5 ? $5 : $6);
      next unless defined $text;
      if ($text =~ /\b($key)\b/) {
        my $line = 1 + (substr($src, 0, $at) =~ tr/\n//);
        print STDERR "Caption key check: $file:$line names the window component \"$1\"\n";
        $status = 1;
      }
    }
  }
  exit $status;
' $(find engine calibration projectedits files -name '*.h' -o -name '*.cpp' | sort)
