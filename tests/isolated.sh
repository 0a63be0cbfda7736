#!/usr/bin/env bash
# Runs one test command with folders of its own: a fresh HOME, and the settings, data, cache,
# state and runtime folders inside it, so no suite reads or writes the user's product folder,
# settings or language modules, and none depends on what they hold. The folder is removed after.
set -uo pipefail
base="$(mktemp -d "${TMPDIR:-/tmp}/velmora-test.XXXXXX")" || exit 1
trap 'rm -rf "$base"' EXIT
export VELMORA_TEST_HOME="$base/home"
export HOME="$base/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$base/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$@"
