#!/bin/sh
# drag-shot.sh OUT.png: a picture of the program while a file-list row is dragged onto the play
# list (the button still held): the small albums of the file-list picture tool
# (file_list_shots --data), the play-list panel opened, the row pressed and moved over the play
# list. DRAG_PATH="x,y x,y ..." overrides the drag's points (window client coordinates, the
# first one pressed); LANG picks the language. Each picture is made by tools/screenshot.sh.
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-drag.png}")
. tools/shot-albums.sh
# Not a first start: no AutoSearch dialog over the window.
shot_wine "$X11PREFIX" reg add 'HKCU\Software\TARNWICK\KYZL' /v FirstExec /t REG_DWORD /d 1 /f >/dev/null 2>&1
shot_albums "$WORK/data"
# The play-list button (209,39); then the second row of the file list pressed and dragged down
# over the play list's rows.
SHOT_DATA="$WORK/data" SHOT_CLICKS="209,39" SHOT_DRAG="${DRAG_PATH:-330,190 335,200 340,260 345,330 350,400 355,420}" \
    sh tools/screenshot.sh "$OUT" 60
shot_albums_gone
