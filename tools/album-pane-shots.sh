#!/bin/sh
# album-pane-shots.sh OUTDIR: pictures of the album group pane (each grouping current, normal and
# small size class, English and Korean) as OUTDIR/album-<language>-<class>-<grouping>.png, and
# one strip per language (OUTDIR/album-pane-<language>.png). Needs a build.
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-shots}")
sh tools/panel-shots.sh album_pane_shots "$OUT"
for lang in en ko; do
    convert "$OUT/album-$lang-normal-drive.png" "$OUT/album-$lang-normal-ext.png" \
        "$OUT/album-$lang-normal-library.png" "$OUT/album-$lang-small-library.png" \
        -background white -splice 8x0 +append "$OUT/album-pane-$lang.png"
done
echo "saved to $OUT"
