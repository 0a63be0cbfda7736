#!/usr/bin/env bash
# Checks that every CMake package a configured build found comes from a Debian package that the
# lists name, or from one of their hard dependencies: so that installing those lists with
# --no-install-recommends is enough on a machine that has none of them.
#   scripts/check-deps.sh BUILD_DIR [PACKAGE_LIST...]
# Without a list: packages-run.txt and packages-test.txt, what ./test.sh installs.
set -euo pipefail
build=${1:?usage: check-deps.sh BUILD_DIR [PACKAGE_LIST...]}
shift
here=$(dirname "$0")
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=("$here/packages-run.txt" "$here/packages-test.txt")
list=${lists[*]}
cache=$build/CMakeCache.txt
[ -f "$cache" ] || { echo "install check: no $cache (configure first)" >&2; exit 1; }
packages=()
for l in "${lists[@]}"; do
  mapfile -t -O ${#packages[@]} packages < <(grep -o '^[^#[:space:]]\+' "$l")
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The listed packages and everything they pull in, without recommendations, one name a line.
hard_closure() {
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${packages[@]}" 2>/dev/null | grep -v '^ ' | tr -d '<>' | sed 's/:.*//' | sort -u
}
closure=$(hard_closure || true)
unknown() { comm -23 <(printf '%s\n' "${packages[@]}" | sort -u) <(printf '%s\n' "$closure"); }
if [ -n "$(unknown)" ]; then
  # A machine whose package lists were never fetched (or were cleaned) knows no package yet.
  as_root apt-get update -qq
  closure=$(hard_closure || true)
fi
if [ -n "$(unknown)" ]; then
  echo "install check: apt-cache knows no package named $(unknown | paste -sd' ')" >&2
  exit 1
fi

# name<TAB>file of each package configuration the build read: <Name>Config.cmake or
# <name>-config.cmake in the *_DIR folder, else the folder. Header folders (*_INCLUDE_DIR) are
# no packages, and folders of this source tree are not installed.
source_dir=$(realpath "$here/..")
found=()
while IFS='=' read -r key dir; do
  name=${key%_DIR:PATH}
  case $name in *_INCLUDE) continue ;; esac
  [ -d "$dir" ] || continue
  case $(realpath "$dir")/ in "$source_dir"/*) continue ;; esac
  file=$dir
  for candidate in "$dir/${name}Config.cmake" "$dir/${name,,}-config.cmake"; do
    if [ -f "$candidate" ]; then file=$candidate; break; fi
  done
  found+=("$name"$'\t'"$file")
done < <(grep -E '^[A-Za-z0-9_.+-]+_DIR:PATH=' "$cache")

# The owning packages of every file at once: "pkg[:arch][, pkg...]: path" a line. Debian
# merged /lib into /usr/lib, so a path may be recorded under either.
declare -A owners=()
paths=()
for entry in "${found[@]}"; do
  file=${entry#*$'\t'}
  paths+=("$file" "$(realpath "$file")")
  case $file in /usr/*) paths+=("${file#/usr}") ;; *) paths+=("/usr$file") ;; esac
done
while IFS= read -r line; do
  path=${line#*: }
  owners[$path]=$(printf '%s' "${line%%: *}" | sed 's/:[^,]*//g; s/,//g')
done < <(dpkg -S "${paths[@]}" 2>/dev/null || true)

failures=0
for entry in "${found[@]}"; do
  name=${entry%%$'\t'*}
  file=${entry#*$'\t'}
  who=${owners[$file]:-${owners[$(realpath "$file")]:-}}
  [ -n "$who" ] || case $file in
    /usr/*) who=${owners[${file#/usr}]:-} ;;
    *) who=${owners[/usr$file]:-} ;;
  esac
  if [ -z "$who" ]; then
    echo "install check: $name ($file) is from no Debian package: a fresh machine will not have it" >&2
    failures=$((failures + 1))
    continue
  fi
  covered=0
  for p in $who; do
    if grep -qxF "$p" <<<"$closure"; then covered=1; break; fi
  done
  if [ $covered -eq 0 ]; then
    echo "install check: $name ($file) comes from ${who// / or }, which ${list} neither names nor pulls in as a hard dependency" >&2
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] || exit 1
echo "install check: the ${#found[@]} CMake packages the build found all come from ${list} and their hard dependencies"
