#!/bin/sh
# Runs a test program with a session bus and an unlocked keyring of its own,
# so remembered passwords never reach the keyring of whoever runs the tests.
set -eu
if [ -z "${ORVAN_KEYRING_BUS:-}" ]; then
  exec env ORVAN_KEYRING_BUS=1 dbus-run-session -- "$0" "$@"
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The daemon leaves with the bus when the test ends.
printf 'orvan' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
"$@"
