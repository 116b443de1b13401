#!/bin/sh
# Installs what the build, the program and the tests need on Debian 12, when it is missing.
set -eu
PKGS="cmake ninja-build googletest locales python3
g++-mingw-w64-x86-64-posix wine wine64 fonts-nanum fonts-dejavu-core
gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly
gstreamer1.0-plugins-bad gstreamer1.0-libav ffmpeg xvfb x11-apps imagemagick xdotool"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    $SUDO apt-get update -q
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi
# Korean-locale runs need the glibc locale, otherwise Wine mangles Korean file names.
if ! locale -a 2>/dev/null | grep -qi '^ko_KR\.utf-\?8$'; then
    $SUDO localedef -i ko_KR -f UTF-8 ko_KR.UTF-8
fi
