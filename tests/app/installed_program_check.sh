#!/usr/bin/env bash
# Installs the build into a temporary folder and checks that the installation
# is complete and that the installed console starts there: it is started from
# its folder (its program folder) offscreen, with a private registry store and
# data folder, and must still be running, at its login, after a few seconds.
#
# Usage: installed_program_check.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/install"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
  echo "installed program check: $*" >&2
  exit 1
}
for file in TavroVeyraDemo hivepen; do
  [ -x "$prefix/$file" ] || fail "$file is not installed as a program"
done
[ -f "$prefix/tavro_sound_qt.so" ] || fail "the sound module tavro_sound_qt.so is not installed"
for file in Configurations/default.dmo Configurations/all-resources.dmo Configurations/Spddial.xml; do
  cmp -s "$prefix/$file" "$build/app/$file" || fail "$file is not installed as built"
done
for folder in EMF Language TV_Veyra_Dispatch_Console.chm; do
  [ -n "$(ls -A "$prefix/$folder" 2>/dev/null)" ] || fail "the folder $folder is missing or empty"
done
if ldd "$prefix/TavroVeyraDemo" | grep -q "not found"; then
  fail "a library of the installed program is not found"
fi

export QT_QPA_PLATFORM=offscreen
export TAVRO_REGISTRY="$tmp/registry"
export XDG_DATA_HOME="$tmp/data"
status=0
(cd "$prefix" && timeout 5 ./TavroVeyraDemo >"$tmp/output" 2>&1) || status=$?
# 124: still running when the time ran out, waiting at the login dialog.
if [ "$status" -ne 124 ]; then
  cat "$tmp/output" >&2
  fail "the installed program ended with status $status instead of waiting for a login"
fi
echo "installed program check: installed into a temporary folder and started there"
