#!/usr/bin/env bash
# Runs every command of OFFICE.md, in order, against the local Firebird server
# (tests/start-server.sh), with the packages of build-pkg/packages/ (run
# scripts/build-packages.sh first). The guide's first block of names is
# replaced by a scratch folder and an administrator login no test uses;
# afterwards everything it made is removed again: the packages (when they
# were not installed before), the server accounts, the cron file, the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
ls build-pkg/packages/orvan_*.deb >/dev/null

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo tests/start-server.sh >/dev/null

work=$(mktemp -d)
# The server process writes the databases and reads the backups.
chmod 777 "$work"
mkdir -m 777 "$work/data"
cp build-pkg/packages/*.deb "$work/"
bylo=()
for p in orvan orvan-tools orvan-settime; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && bylo+=("$p")
done

uklid() {
  local heslo
  heslo=$($sudo sed -n 's/^ISC_PASSWORD="\?\([^"]*\)"\?$/\1/p' /etc/firebird/3.0/SYSDBA.password)
  if [ -f "$work/ucty.txt" ]; then
    for ucet in $(awk -F'\t' 'NF >= 3 && $1 != "login" { print $2 }' "$work/ucty.txt"); do
      echo "drop user $ucet;" | isql-fb -q -u SYSDBA -p "$heslo" "localhost:$work/data/kancelar.fdb" || true
    done
  fi
  if [ ${#bylo[@]} -eq 0 ]; then
    $sudo dpkg --purge orvan orvan-tools orvan-settime >/dev/null || true
  fi
  $sudo rm -f /etc/cron.d/orvan-zaloha
  $sudo rm -rf "$work"
}
trap uklid EXIT

# The guide's commands: every ```sh block but the first (the names).
{
  echo "set -euo pipefail"
  [ -z "$sudo" ] && echo 'sudo() { "$@"; }'
  echo "SERVER=localhost"
  echo "DATA=$work/data"
  echo "ZALOHY=$work/zalohy"
  echo "SPRAVCE=pruvodce"
  awk '/^```sh$/ { blok++; uvnitr = 1; next } /^```$/ { uvnitr = 0; next } uvnitr && blok > 1' OFFICE.md
} >"$work/pruvodce.sh"

cd "$work"
bash -x pruvodce.sh
# What the guide promised: accounts printed, the workstation's setting, a
# backup and its restored copy of the same version.
grep -qP '^pruvodce\tPRUVODCE\t' ucty.txt
grep -q "^pathname=localhost:$work/data/kancelar.fdb" /etc/orvan/orvan.ini
test -s zalohy/kancelar.fbk
test -f data/kancelar-obnova.fdb
echo "office guide: every command ran"
