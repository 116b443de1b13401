#!/bin/sh
# drag-shot.sh OUT.png: a picture of the program while a file-list row is dragged onto the play
# list (the button still held): the small albums of the file-list picture tool
# (file_list_shots --data), the play-list panel opened, the row pressed and moved over the play
# list. DRAG_PATH="x,y x,y ..." overrides the drag's points (window client coordinates, the
# first one pressed); LANG picks the language. Each picture is made by tools/screenshot.sh.
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-drag.png}")
[ -f build/build.ninja ] || { sh tools/install-deps.sh; sh tools/build.sh; }
cmake --build build >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
NULLPREFIX="$PWD/build/wineprefix"
X11PREFIX="$PWD/build/wineprefix-x11"
[ -d "$X11PREFIX/drive_c" ] || sh tools/screenshot.sh "$WORK/first.png" 60 >/dev/null
run() {
    WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
        sh tools/wine-run.sh "$2" "$3" "$4" </dev/null
}
# Not a first start: no AutoSearch dialog over the window.
WINEPREFIX="$X11PREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
    sh tools/wine-run.sh reg add 'HKCU\Software\TARNWICK\KYZL' /v FirstExec /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
mkdir -p "$WORK/data"
# The albums' files come from the headless prefix's C:\Media.
run "$NULLPREFIX" build/tools/file_list_shots.exe --data "Z:$(echo "$WORK/data" | tr / '\\')"
rm -rf "$X11PREFIX/drive_c/Media"
mv "$NULLPREFIX/drive_c/Media" "$X11PREFIX/drive_c/Media"
# The play-list button (209,39); then the second row of the file list pressed and dragged down
# over the play list's rows.
SHOT_DATA="$WORK/data" SHOT_CLICKS="209,39" SHOT_DRAG="${DRAG_PATH:-330,190 335,200 340,260 345,330 350,400 355,420}" \
    sh tools/screenshot.sh "$OUT" 60
rm -rf "$X11PREFIX/drive_c/Media"
