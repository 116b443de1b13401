#!/bin/sh
# file-list-shots.sh OUTDIR: pictures of the file-list pane (the album in the detail view, the
# pictures as thumbnails and as the brief list, the search results in the detail and brief
# views, the small size class), English and Korean, as OUTDIR/filelist-<language>-<what>.png.
# Builds the picture tool, the headless prefix and the media fixtures when they are missing.
set -eu
cd "$(dirname "$0")/.."
OUT=$(realpath -m "${1:-shots}")
[ -f build/build.ninja ] || { sh tools/install-deps.sh; sh tools/build.sh; }
cmake --build build --target file_list_shots wineprefix media_fixtures >/dev/null
sh tools/panel-shots.sh file_list_shots "$OUT"
echo "saved to $OUT"
