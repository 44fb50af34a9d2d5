#!/usr/bin/env bash
# Builds Orvan, creates the embedded demo database beside the program when it
# is missing (or brings an existing one up to date), and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAN_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
mkdir -p /tmp/firebird
# The demo shows every page and menu its administrator may use: the vehicle
# logbook ([KJ] visible) and the SQL console ([KELTA] superadmin). An existing
# file is the user's and stays as it is.
if [ ! -f build/bin/orvan.ini ]; then
  printf '[KJ]\r\nvisible=1\r\n[KELTA]\r\nsuperadmin=1\r\n' > build/bin/orvan.ini
fi
if [ ! -f build/bin/orvan.gdb ]; then
  build/bin/orvan-db create build/bin/orvan.gdb --demo
else
  # A demo database made by an earlier build gets the later schema steps.
  build/bin/orvan-db upgrade build/bin/orvan.gdb
fi
exec build/bin/orvan "$@"
