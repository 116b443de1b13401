#!/bin/sh
# make-media-fixtures.sh OUT_DIR: the encoded media files the play-time and thumbnail tests
# read (videos in each container, WMA, MP3 from a real encoder), and the small files the
# start-up benchmark's albums point at (many links to each), made with ffmpeg. Every
# video is 65.5 s long (64 x 48 test picture, 25 frames/s, a 440 Hz tone), so each measured
# length reads 00:01:05. Without ffmpeg nothing is made and the tests that need these files
# say so when they skip.
set -u
OUT=$1
mkdir -p "$OUT"
rm -f "$OUT"/*.avi "$OUT"/*.wmv "$OUT"/*.asf "$OUT"/*.mpeg "$OUT"/*.mpg "$OUT"/*.mp4 \
      "$OUT"/*.wma "$OUT"/*.mp3 "$OUT"/*.jpg "$OUT"/ffmpeg-missing.txt
if ! command -v ffmpeg >/dev/null 2>&1; then
    echo "ffmpeg was not found when the build made these fixtures" > "$OUT/ffmpeg-missing.txt"
    echo "make-media-fixtures: ffmpeg not found, video/WMA/encoded MP3 fixtures skipped" >&2
    exit 0
fi

LEN=65.5
V="-f lavfi -i testsrc=size=64x48:rate=25:duration=$LEN"
A="-f lavfi -i sine=frequency=440:sample_rate=44100:duration=$LEN"
ff() {
    # ffmpeg -y ... OUT; a format this ffmpeg cannot write is left out (its tests skip).
    out=$1; shift
    if ! ffmpeg -nostdin -hide_banner -loglevel error -y "$@" "$OUT/$out"; then
        rm -f "$OUT/$out"
        echo "make-media-fixtures: could not make $out" >&2
    fi
}

ff mjpeg_pcm.avi   $V $A -c:v mjpeg -q:v 20 -c:a pcm_s16le
ff mpeg4_mp3.avi   $V $A -c:v mpeg4 -c:a libmp3lame -b:a 64k
ff wmv2_wma2.wmv   $V $A -c:v wmv2 -c:a wmav2 -b:a 64k
ff wmv1_wma1.asf   $V $A -c:v wmv1 -c:a wmav1 -b:a 64k -f asf
ff mpeg1.mpeg      $V $A -c:v mpeg1video -c:a mp2 -f mpeg
ff mpeg2.mpg       $V $A -c:v mpeg2video -c:a mp2 -f vob
ff h264_aac.mp4    $V $A -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac

# Audio: WMA (an ASF file, not RIFF), and 10 s MP3 from the real encoder, CBR (its first
# frame an "Info" header) and VBR (a "Xing" header with the frame count).
SINE10="-f lavfi -i sine=frequency=440:sample_rate=44100:duration=10"
ff wma2.wma        $SINE10 -c:a wmav2 -b:a 64k
ff lame_cbr128.mp3 $SINE10 -c:a libmp3lame -b:a 128k
ff lame_vbr.mp3    $SINE10 -c:a libmp3lame -q:a 2

# The start-up benchmark's files: a 1 s MP3, a 64 x 48 picture and a 1 s video.
SINE1="-f lavfi -i sine=frequency=440:sample_rate=44100:duration=1"
ff bench_1s.mp3    $SINE1 -c:a libmp3lame -b:a 128k
ff bench_pic.jpg   -f lavfi -i testsrc=size=64x48:rate=1:duration=1 -frames:v 1
ff bench_1s.avi    -f lavfi -i testsrc=size=64x48:rate=25:duration=1 $SINE1 -c:v mjpeg -q:v 20 -c:a pcm_s16le
exit 0
