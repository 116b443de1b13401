#!/bin/sh
# window-shots.sh OUTDIR: the main window over small albums in English and Korean, and the panes
# cut from it: OUTDIR/window-<language>.png (the play list open), OUTDIR/button-bar-<language>.png,
# OUTDIR/folder-tree-<language>.png (drive C opened) and OUTDIR/playlist-panel-<language>.png;
# OUTDIR/button-bar-search.png, the English window during a folder search;
# and a first start over no albums, with the AutoSearch dialog it offers, as
# OUTDIR/first-start-<language>.png.
# The albums and their files are the file-list picture tool's (file_list_shots --data, run in
# the language's locale so that the genres' own libraries carry its names): the album and
# play-list files go into a data folder per language, the media files into C:\Media of the
# screenshot prefix. Each window picture is made by tools/screenshot.sh.
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-shots}")
mkdir -p "$OUT"
export LANG=C.UTF-8
unset LC_ALL || true
. tools/shot-albums.sh
# The first-start pictures take "FirstExec" away; it is put back at the end.
reg() { shot_wine "$X11PREFIX" reg "$@" 2>/dev/null; }
KEY='HKCU\Software\TARNWICK\KYZL'
FIRST=$(reg query "$KEY" /v FirstExec | tr -d '\r' | awk '/FirstExec/ {print $NF}')
for lang in en ko; do
    if [ "$lang" = ko ]; then L=ko_KR.UTF-8; else L=C.UTF-8; fi
    DATA="$WORK/data-$lang"
    shot_albums "$DATA" "$L"
    # The play-list button (209,39), then the box of drive C in the folder tree (10,359).
    LANG=$L SHOT_DATA="$DATA" SHOT_CLICKS="209,39 10,359" sh tools/screenshot.sh "$OUT/window-$lang.png" 60
    # The window is 773 x 600: the bar above y 82; below it the album pane and the folder tree
    # (x < 264, split at y 334) and the file list over the play-list panel (split at y 340).
    convert "$OUT/window-$lang.png" -crop 773x82+0+0 +repage "$OUT/button-bar-$lang.png"
    convert "$OUT/window-$lang.png" -crop 264x246+0+334 +repage "$OUT/folder-tree-$lang.png"
    convert "$OUT/window-$lang.png" -crop 509x240+264+340 +repage "$OUT/playlist-panel-$lang.png"
    if [ "$lang" = en ]; then
        # A folder search running: the box of drive Z (27,376), then Search (60,40); the walk
        # of the whole file system is still going when the picture is taken.
        SHOT_DATA="$DATA" SHOT_CLICKS="27,376 60,40" sh tools/screenshot.sh "$OUT/button-bar-search.png" 60
    fi
    # No albums and no "FirstExec" yet: the program offers the AutoSearch dialog.
    reg delete "$KEY" /v FirstExec /f >/dev/null || true
    mkdir -p "$WORK/empty-$lang"
    LANG=$L SHOT_DATA="$WORK/empty-$lang" sh tools/screenshot.sh "$OUT/first-start-$lang.png" 60
done
shot_albums_gone
if [ -n "$FIRST" ]; then reg add "$KEY" /v FirstExec /t REG_DWORD /d "$((FIRST))" /f >/dev/null || true; fi
WINEPREFIX="$X11PREFIX" wineserver -k 2>/dev/null || true
echo "saved to $OUT"
