#!/bin/sh
# screenshot.sh OUT.png [seconds] [program arguments...]: runs KYZL.exe on a private X server
# (Xvfb, no display needed) and saves a picture of its window once it has appeared and painted.
# seconds: how long to wait at most for the window (default 30). Without a window (a hidden
# start, /D0) the whole screen is saved instead. SHOT_CLICKS="x,y x,y ..." clicks those points
# of the window (client of the borderless frame) one after another before the picture, as in
#   SHOT_CLICKS="209,39" sh tools/screenshot.sh playlist.png     (the play-list button)
# SHOT_DRAG="x,y x,y ..." then presses the left button at the first point, moves through the
# others and takes the picture while the button is still held (a drag in progress), releasing
# it afterwards.
# SHOT_DATA names the folder the program runs in and keeps its data files in (default build/data).
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-kyzl.png}"); [ $# -eq 0 ] || shift
WAIT=${1:-30}; [ $# -eq 0 ] || shift
[ -f build/KYZL.exe ] || { sh tools/install-deps.sh; sh tools/build.sh; }
export LANG="${LANG:-C.UTF-8}"
unset LC_ALL || true
PREFIX="$PWD/build/wineprefix-x11"
DISP=:$((70 + $$ % 20))
Xvfb "$DISP" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
trap 'WINEPREFIX="$PREFIX" wineserver -k 2>/dev/null || true; kill $XPID 2>/dev/null || true' EXIT
sleep 1
export DISPLAY="$DISP"
sh tools/wine-up.sh "$PREFIX" tools/x11-driver.reg tools/fonts.reg
EXE="$PWD/build/KYZL.exe"
DATA=${SHOT_DATA:-build/data}
mkdir -p "$DATA"
(cd "$DATA" && WINEPREFIX="$PREFIX" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
    wine "$EXE" "$@" </dev/null >/dev/null 2>&1 &)

# The window, by its title; then a moment for the panes to paint.
tries=$((WAIT * 10))
while ! xwininfo -display "$DISP" -name Kyrel-Zephiral 2>/dev/null | grep -q "IsViewable"; do
    tries=$((tries - 1))
    if [ "$tries" -le 0 ]; then
        echo "no visible window titled Kyrel-Zephiral after ${WAIT}s: saving the whole screen" >&2
        import -display "$DISP" -window root "$OUT"
        echo "saved $OUT"
        exit 0
    fi
    sleep 0.1
done
sleep 1
for click in ${SHOT_CLICKS:-}; do
    WID=$(xdotool search --name '^Kyrel-Zephiral$' | head -n 1)
    xdotool mousemove --window "$WID" "${click%,*}" "${click#*,}" click 1
    sleep 1
done
HELD=0
if [ -n "${SHOT_DRAG:-}" ]; then
    WID=$(xdotool search --name '^Kyrel-Zephiral$' | head -n 1)
    for point in $SHOT_DRAG; do
        xdotool mousemove --window "$WID" "${point%,*}" "${point#*,}"
        sleep 0.3
        [ "$HELD" = 1 ] || { xdotool mousedown 1; sleep 0.3; HELD=1; }
    done
    sleep 1
elif [ -n "${SHOT_CLICKS:-}" ]; then
    # The pointer off the window, so no tooltip covers the picture.
    xdotool mousemove 1023 767
    sleep 1
fi
# The screen's pixels inside the window's rectangle: a dialog or menu open over the window is a
# window of its own, which a picture of the main window alone would show black.
GEOMETRY=$(xwininfo -display "$DISP" -name Kyrel-Zephiral | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF}
    END {print w "x" h "+" x "+" y}')
import -display "$DISP" -window root -crop "$GEOMETRY" +repage "$OUT"
[ "$HELD" = 0 ] || xdotool mouseup 1
echo "saved $OUT"
