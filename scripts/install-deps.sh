#!/usr/bin/env bash
# Installs the packages of the lists named, and only what is missing:
#   scripts/install-deps.sh [LIST...]
# Without a list: what the build, the tests and the program need (packages-run.txt and
# packages-test.txt). ./run.sh names packages-run.txt alone; tools/fuzz.sh adds fuzz-packages.txt.
set -euo pipefail

here=$(dirname "$0")
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=("$here/packages-run.txt" "$here/packages-test.txt")
packages=()
for list in "${lists[@]}"; do
  mapfile -t -O ${#packages[@]} packages < <(grep -o '^[^#[:space:]]\+' "$list")
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Root, or sudo, is needed only when something is missing; a bare system may have neither.
can_be_root() { [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null 2>&1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
need_root() {
  can_be_root && return 0
  echo "install-deps: $1 needs root; run it as root, or install sudo first." >&2
  exit 1
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  need_root "installing these packages"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# One suite proves that no conversion follows the user's locale: the lists that name `locales`
# (the tests') need a German locale too.
if printf '%s\n' "${packages[@]}" | grep -qx locales &&
  ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  need_root "generating the de_DE.UTF-8 locale"
  as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
