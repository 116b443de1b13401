#!/bin/sh
# config-panel-shots.sh OUTDIR: pictures of the configuration panel (each tab, normal and small
# size class, English and Korean) as OUTDIR/config-<language>-<class>-<tab>.png. Needs a build.
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-shots}")
mkdir -p "$OUT"
export LANG="${LANG:-C.UTF-8}"
for lang in en ko; do
    TMP=$(mktemp -d)
    if [ "$lang" = ko ]; then LOCALE=ko_KR.UTF-8; else LOCALE=C.UTF-8; fi
    WINEPREFIX="$PWD/build/wineprefix" WINEDEBUG=-all LC_ALL=$LOCALE \
        WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
        sh tools/wine-run.sh build/tools/config_panel_shots.exe "Z:$(echo "$TMP" | tr / '\\')" </dev/null
    for f in "$TMP"/*.bmp; do
        base=$(basename "$f" .bmp)
        convert "$f" "$OUT/${base%%-*}-$lang-${base#*-}.png"
    done
    rm -rf "$TMP"
done
echo "saved to $OUT"
