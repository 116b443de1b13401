#!/bin/sh
# bench-thumbnails.sh [COUNT [sweep]]: thumbnail speed of the file list's preview against
# ImageMagick. Makes COUNT (200) different 1920 x 1080 JPEG pictures in build/bench/thumbs
# (once), times the program's thumbnail maker on them under Wine (bench_thumbnails.exe, 100 x
# 100 thumbnails in memory; also with the whole picture decoded by GDI+, the way before the
# shrinking decode, on 4 threads at once, and the file list's worker path end to end: the
# worker's loop and its decoding threads handing every picture to an image list of the main
# thread; with "sweep" also the worker path with 1 to 8 decoding threads),
# then times `convert FILE -thumbnail 100x100 OUT.jpg` run natively on each file, plain and with
# the JPEG decoder told the target size (-define jpeg:size=200x200), and prints the rates and
# the ratios. Needs a built tree (tools/build.sh) and ImageMagick.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
export LANG=C.UTF-8
unset LC_ALL || true
COUNT=${1:-200}
SWEEP=${2:-}
DIR=$ROOT/build/bench/thumbs
OUT=$ROOT/build/bench/magick
EXE=$ROOT/build/tools/bench_thumbnails.exe
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

command -v convert >/dev/null || { echo "ImageMagick's convert is needed" >&2; exit 1; }
[ -f "$EXE" ] || sh tools/build.sh >/dev/null
[ -f "$EXE" ] || { echo "build/tools/bench_thumbnails.exe was not built" >&2; exit 1; }

have=$(find "$DIR" -name 'pic_*.jpg' 2>/dev/null | wc -l)
if [ "$have" -ne "$COUNT" ]; then
    echo "Making $COUNT pictures of 1920 x 1080 in $DIR ..."
    rm -rf "$DIR"
    mkdir -p "$DIR"
    # One detailed picture (noise blurred into soft shapes, with a gradient), shifted and
    # tinted differently for each file so no two files are alike.
    convert -size 1920x1080 xc: +noise Random -blur 0x12 -auto-level \
        \( -size 1920x1080 gradient:navy-orange \) -compose overlay -composite "$DIR/base.png"
    i=0
    while [ $i -lt "$COUNT" ]; do
        printf '%s %s %s\n' "$i" "$((i * 37 % 1920))" "$((i * 23 % 1080))"
        i=$((i + 1))
    done | xargs -P "$(nproc)" -n 3 sh -c \
        'convert "$0/base.png" -roll "+$2+$3" -modulate 100,$((80 + $1 % 40)),$((60 + $1 * 7 % 80)) -quality 88 "$0/$(printf pic_%03d.jpg "$1")"' "$DIR"
    rm -f "$DIR/base.png"
fi

WINDIR="Z:$(echo "$DIR" | tr / '\\')"
echo "KYZL thumbnail maker under Wine ($COUNT pictures, 100 x 100, one thread) ..."
start=$(date +%s.%N)
line=$(env WINEPREFIX="$ROOT/build/wineprefix" WINEDEBUG=-all \
       WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
       sh tools/wine-run.sh "$EXE" "$WINDIR" 100 $SWEEP | tr -d '\r')
end=$(date +%s.%N)
echo "  $line"
kyzl_rate=$(echo "$line" | sed -n 's/.* rate=\([0-9.]*\).*/\1/p')
full_rate=$(echo "$line" | sed -n 's/.*full_rate=\([0-9.]*\).*/\1/p')
threads_rate=$(echo "$line" | sed -n 's/.*threads4_rate=\([0-9.]*\).*/\1/p')
worker_rate=$(echo "$line" | sed -n 's/.*worker_rate=\([0-9.]*\).*/\1/p')
worker_threads=$(echo "$line" | sed -n 's/.*worker_threads=\([0-9]*\).*/\1/p')
[ -n "$kyzl_rate" ] && [ -n "$worker_rate" ] || { echo "no figure from bench_thumbnails" >&2; exit 1; }
kyzl_wall=$(calc "$end - $start")

echo "ImageMagick convert -thumbnail 100x100, natively, one process per file ..."
rm -rf "$OUT"
mkdir -p "$OUT"
start=$(date +%s.%N)
for f in "$DIR"/pic_*.jpg; do
    convert "$f" -thumbnail 100x100 "$OUT/$(basename "$f")"
done
end=$(date +%s.%N)
magick_s=$(calc "$end - $start")
magick_rate=$(calc "$COUNT / $magick_s")

echo "ImageMagick convert -define jpeg:size=200x200 -thumbnail 100x100, natively ..."
rm -rf "$OUT"
mkdir -p "$OUT"
start=$(date +%s.%N)
for f in "$DIR"/pic_*.jpg; do
    convert -define jpeg:size=200x200 "$f" -thumbnail 100x100 "$OUT/$(basename "$f")"
done
end=$(date +%s.%N)
hint_rate=$(calc "$COUNT / ($end - $start)")

printf '\n%-52s %10s\n' "job ($COUNT JPEG pictures, 1920 x 1080)" "pictures/s"
printf '%-52s %10.1f\n' "KYZL CThumbnailWnd (codecs + shrink, under Wine)" "$kyzl_rate"
# The wall clock less the other passes of the same run.
others=$(calc "$COUNT / $full_rate + $COUNT / $threads_rate + $COUNT / $worker_rate")
for n in 1 2 3 4 6 8; do
    r=$(echo "$line" | sed -n "s/.*worker${n}_rate=\([0-9.]*\).*/\1/p")
    [ -z "$r" ] || others=$(calc "$others + $COUNT / $r")
done
printf '%-52s %10.1f\n' "  same, with Wine's start-up (wall clock)" "$(calc "$COUNT / ($kyzl_wall - $others)")"
printf '%-52s %10.1f\n' "  whole picture decoded by GDI+ (the old way)" "$full_rate"
printf '%-52s %10.1f\n' "  4 threads at once (for a parallel worker)" "$threads_rate"
printf '%-52s %10.1f\n' "KYZL file-list worker path ($worker_threads decoding threads)" "$worker_rate"
for n in 1 2 3 4 6 8; do
    r=$(echo "$line" | sed -n "s/.*worker${n}_rate=\([0-9.]*\).*/\1/p")
    [ -z "$r" ] || printf '%-52s %10.1f\n' "  worker path with $n decoding threads" "$r"
done
printf '%-52s %10.1f\n' "ImageMagick convert -thumbnail (native)" "$magick_rate"
printf '%-52s %10.1f\n' "ImageMagick with the size hint jpeg:size (native)" "$hint_rate"
printf '%-52s %10.2f\n' "ratio KYZL / ImageMagick" "$(calc "$kyzl_rate / $magick_rate")"
printf '%-52s %10.2f\n' "ratio KYZL / ImageMagick with the size hint" "$(calc "$kyzl_rate / $hint_rate")"
printf '%-52s %10.2f\n' "ratio KYZL worker path / ImageMagick with the size hint" "$(calc "$worker_rate / $hint_rate")"
