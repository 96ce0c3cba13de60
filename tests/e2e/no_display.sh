#!/usr/bin/env bash
# The program where it cannot open a window: it must say so in one line that
# holds EXPECTED, give none of Qt's advice to reinstall it, and end with exit
# code 1.
#   no_display.sh VORTELA EXPECTED [without-plugins | without-runtime-dir]
# With without-plugins it runs a copy of the program whose qt.conf points Qt
# at an empty plugin folder, as on a system without qt6-wayland (and
# without the X11 plugin too); with without-runtime-dir it runs without
# XDG_RUNTIME_DIR, as outside a login session.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.bash"
vortela=$1 expected=$2
# A home and a runtime folder of its own, where a session keeps its Wayland
# socket; without the latter libwayland complains on its own.
desktop_scratch vortela-no-display
trap desktop_cleanup EXIT
scratch=$desktop_work
if [ "${3:-}" = without-plugins ]; then
  mkdir "$scratch/plugins"
  cp "$vortela" "$scratch/vortela"
  printf '[Paths]\nPlugins=%s/plugins\n' "$scratch" > "$scratch/qt.conf"
  vortela=$scratch/vortela
elif [ "${3:-}" = without-runtime-dir ]; then
  unset XDG_RUNTIME_DIR
fi
"$vortela" > "$scratch/out" 2>&1
rc=$?
cat "$scratch/out"
lines=$(wc -l < "$scratch/out")
[ "$rc" -eq 1 ] || { echo "FAILED: exit code $rc, 1 expected"; exit 1; }
[ "$lines" -eq 1 ] || { echo "FAILED: $lines lines, one expected"; exit 1; }
grep -qF -- "$expected" "$scratch/out" || { echo "FAILED: no \"$expected\""; exit 1; }
if grep -qi reinstall "$scratch/out"; then echo "FAILED: advice to reinstall"; exit 1; fi
echo passed
