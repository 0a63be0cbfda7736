#!/usr/bin/env bash
# Installs what the build, the tests and the program need (packages.txt), or what another list
# names (tools/fuzz.sh passes fuzz-packages.txt), and only what is missing.
set -euo pipefail

list=${1:-"$(dirname "$0")/packages.txt"}
mapfile -t packages < <(grep -o '^[^#[:space:]]\+' "$list")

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

# One suite proves that no conversion follows the user's locale: it needs a German locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  need_root "generating the de_DE.UTF-8 locale"
  as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
