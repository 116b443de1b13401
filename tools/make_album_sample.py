#!/usr/bin/env python3
"""Writes a small sample album for pictures of the program: GenreFile0..2.Info and
PlayFile0..2.info in DATA_DIR, whose records name the files of MEDIA_DIR as Windows sees them
(WIN_MEDIA_DIR). The pictures themselves are made by the caller.

usage: make_album_sample.py DATA_DIR WIN_MEDIA_DIR"""
import os
import struct
import sys

RECORD = 2144


def field(text, size):
    raw = text.encode('cp1252')[:size - 1]
    return raw + b'\0' * (size - len(raw))


def record(folder, name, ext, library, size, time, checked):
    image = bytearray(RECORD)
    image[0] = ord(folder[0])
    image[1:1001] = field(name, 1000)
    image[1001:2001] = field(folder, 1000)
    image[2001:2011] = field(ext, 10)
    image[2011:2111] = field(library, 100)
    image[2112:2116] = struct.pack('<I', size)
    image[2120:2140] = field(time, 20)
    image[2140] = 1 if checked else 0
    return bytes(image)


def album(groups):
    """groups: [(name, [record bytes])] in grouping 2 (library)."""
    out = struct.pack('<ii', 2, len(groups))
    for name, records in groups:
        out += field(name, 100) + struct.pack('<i', len(records)) + b''.join(records)
    return out


def main(argv):
    data, media = argv[1], argv[2]
    music = [record(media, n, e, 'My Music', s, t, c) for n, e, s, t, c in [
        ('Morning Light.mp3', 'MP3', 4812345, '4:12', True),
        ('Harbour Walk.mp3', 'MP3', 3598000, '3:41', True),
        ('Quiet Rooms.wav', 'WAV', 31750000, '3:00', False),
        ('Small Hours.mp3', 'MP3', 5120400, '5:20', True),
        ('Paper Boats.wma', 'WMA', 2870000, '00:00', False),
        ('Late Train.mp3', 'MP3', 4301200, '4:29', False)]]
    pictures = [record(media, 'photo%02d.png' % i, 'PNG', 'My Image', 18000 + 997 * i, '--:--', i % 3 == 0)
                for i in range(12)]
    videos = [record(media, n, e, 'My Video', s, t, False) for n, e, s, t in [
        ('Holiday.avi', 'AVI', 48000000, '00:03:00'), ('Garden.mpg', 'MPG', 22000000, '00:01:12'),
        ('Birthday.wmv', 'WMV', 31000000, '00:02:05')]]
    for genre, (lib, recs) in enumerate([('My Music', music), ('My Image', pictures), ('My Video', videos)]):
        with open(os.path.join(data, 'GenreFile%d.Info' % genre), 'wb') as f:
            f.write(album([(lib, recs)]))
        checked = [r for r in recs if r[2140]]
        with open(os.path.join(data, 'PlayFile%d.info' % genre), 'wb') as f:
            f.write(struct.pack('<ii', len(checked), RECORD) + b''.join(checked))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
