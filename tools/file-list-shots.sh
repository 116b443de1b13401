#!/bin/sh
# file-list-shots.sh OUTDIR: pictures of the main window's file-list pane as a user drives it on
# a private X server: a sample album (tools/make_album_sample.py) in detail, brief and preview
# view, then a search over a drive of sample pictures and its results in search mode, in
# English and in Korean, as OUTDIR/files-<language>-<what>.png. Needs a build and xdotool.
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-shots}")
mkdir -p "$OUT"
export LANG="${LANG:-C.UTF-8}"
unset LC_ALL || true
PREFIX="$PWD/build/wineprefix-x11"
DATA="$PWD/build/shots-data"
rm -rf "$DATA"
mkdir -p "$DATA/media"
colours="steelblue:lightyellow tomato:gold seagreen:lightcyan orchid:white darkorange:navy slategray:pink"
i=0
for pair in $colours $colours; do
    convert -size 160x120 "gradient:${pair%%:*}-${pair#*:}" "$DATA/media/photo$(printf %02d $i).png"
    i=$((i + 1))
done
convert -size 240x100 gradient:skyblue-darkgreen "$DATA/media/photo11.png"
WIN_MEDIA="Z:$(echo "$DATA/media" | tr / '\\')"
python3 tools/make_album_sample.py "$DATA" "$WIN_MEDIA"

DISP=:$((70 + $$ % 20))
Xvfb "$DISP" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
trap 'WINEPREFIX="$PREFIX" wineserver -k 2>/dev/null || true; kill $XPID 2>/dev/null || true; rm -f "$PREFIX/dosdevices/m:"' EXIT
sleep 1
export DISPLAY="$DISP"
sh tools/wine-up.sh "$PREFIX" tools/x11-driver.reg tools/fonts.reg
# Drive M: holds the sample pictures (the search's folder).
ln -sfn "$DATA/media" "$PREFIX/dosdevices/m:"

shot() {  # shot NAME: the window as it is now
    sleep 1.5
    xwd -display "$DISP" -name Kyrel-Zephiral -silent | convert xwd:- "$OUT/files-$LANGNAME-$1.png"
}
click() {  # click X Y in the window
    xdotool mousemove --window "$WIN" "$1" "$2" click 1
    sleep 0.7
}
menu() {  # menu X Y N: the menu button at X Y, its item N (from 1) by the keyboard
    click "$1" "$2"
    n=0
    while [ $n -lt "$3" ]; do xdotool key Down; n=$((n + 1)); done
    xdotool key Return
    sleep 1
}

for LANGNAME in en ko; do
    if [ "$LANGNAME" = ko ]; then LOCALE=ko_KR.UTF-8; else LOCALE=C.UTF-8; fi
    (cd "$DATA" && rm -f ExtFile.Info && python3 "$OLDPWD/tools/make_album_sample.py" "$DATA" "$WIN_MEDIA" && \
        LC_ALL=$LOCALE WINEPREFIX="$PREFIX" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
        wine "$OLDPWD/build/KYZL.exe" </dev/null >/dev/null 2>&1 &)
    tries=300
    while ! xwininfo -display "$DISP" -name Kyrel-Zephiral 2>/dev/null | grep -q "IsViewable"; do
        tries=$((tries - 1)); [ "$tries" -gt 0 ] || { echo "no window" >&2; exit 1; }
        sleep 0.1
    done
    sleep 2
    WIN=$(xdotool search --name Kyrel-Zephiral | head -1)
    shot album-music-detail
    click 370 118                 # the image tab
    shot album-image-detail
    menu 713 125 2                # view: Brief
    shot album-image-brief
    menu 713 125 1                # view: Preview
    sleep 3
    shot album-image-preview
    menu 713 125 3                # view: Detail
    click 306 118                 # the music tab
    click 27 375                  # drive M:'s check box in the folder tree
    click 61 41                   # Search
    sleep 6
    click 136 41                  # the search results
    sleep 2
    shot search-music-detail
    click 370 118                 # the image tab
    menu 713 125 1                # view: Preview
    sleep 3
    shot search-image-preview
    WINEPREFIX="$PREFIX" wineserver -k 2>/dev/null || true
    sleep 1
done
echo "saved to $OUT"
