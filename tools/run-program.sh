#!/bin/sh
# Installs what is missing, builds, and runs KYZL.exe under Wine on the user's display.
# Arguments are passed to the program (for example /D0).
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
sh tools/build.sh
export LANG="${LANG:-C.UTF-8}"
if [ -z "${DISPLAY:-}" ]; then
    echo "No display (DISPLAY is empty). Take a screenshot instead: sh tools/screenshot.sh shot.png" >&2
    exit 1
fi
# A prefix of its own that draws on the X display (the test prefix has no display driver).
PREFIX="$PWD/build/wineprefix-x11"
sh tools/wine-up.sh "$PREFIX" tools/x11-driver.reg tools/fonts.reg
mkdir -p build/data
cd build/data
WINEPREFIX="$PREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
    exec wine ../KYZL.exe "$@"
