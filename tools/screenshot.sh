#!/bin/sh
# screenshot.sh OUT.png [seconds] [program arguments...]: runs KYZL.exe on a private X server
# (Xvfb, no display needed) and saves a picture of its window.
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-kyzl.png}"); shift || true
WAIT=${1:-6}; shift || true
[ -f build/KYZL.exe ] || { sh tools/install-deps.sh; sh tools/build.sh; }
export LANG="${LANG:-C.UTF-8}"
PREFIX="$PWD/build/wineprefix-x11"
DISP=:$((70 + $$ % 20))
Xvfb "$DISP" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null; WINEPREFIX="$PREFIX" wineserver -k 2>/dev/null || true' EXIT
sleep 1
export DISPLAY="$DISP"
sh tools/wine-up.sh "$PREFIX" tools/x11-driver.reg tools/fonts.reg
mkdir -p build/data
(cd build/data && WINEPREFIX="$PREFIX" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
    wine ../KYZL.exe "$@" </dev/null >/dev/null 2>&1 &)
sleep "$WAIT"
if ! xwd -display "$DISP" -name Kyrel-Zephiral -silent 2>/dev/null | convert xwd:- "$OUT" 2>/dev/null; then
    import -display "$DISP" -window root "$OUT"
fi
echo "saved $OUT"
