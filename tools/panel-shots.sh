#!/bin/sh
# panel-shots.sh TOOL OUTDIR: runs the picture tool build/tools/TOOL.exe once in English and once
# in Korean and turns each picture it saves (NAME-REST.bmp) into OUTDIR/NAME-<language>-REST.png.
# Needs a build.
set -eu
cd "$(dirname "$0")/.."
TOOL=$1
OUT=$(realpath -m "${2:-shots}")
mkdir -p "$OUT"
export LANG="${LANG:-C.UTF-8}"
for lang in en ko; do
    TMP=$(mktemp -d)
    if [ "$lang" = ko ]; then LOCALE=ko_KR.UTF-8; else LOCALE=C.UTF-8; fi
    WINEPREFIX="$PWD/build/wineprefix" WINEDEBUG=-all LC_ALL=$LOCALE \
        WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
        sh tools/wine-run.sh "build/tools/$TOOL.exe" "Z:$(echo "$TMP" | tr / '\\')" </dev/null
    for f in "$TMP"/*.bmp; do
        base=$(basename "$f" .bmp)
        convert "$f" "$OUT/${base%%-*}-$lang-${base#*-}.png"
    done
    rm -rf "$TMP"
done
