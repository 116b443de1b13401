#!/bin/sh
# run-tool.sh NAME [ARGS...]: runs build/tools/NAME.exe under the build's Wine prefix (building
# the tree first when it is missing), its output with Unix line ends.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
export LANG=C.UTF-8
unset LC_ALL || true
NAME=$1
shift
EXE=$ROOT/build/tools/$NAME.exe
[ -f "$EXE" ] || sh tools/build.sh >/dev/null
[ -f "$EXE" ] || { echo "build/tools/$NAME.exe was not built" >&2; exit 1; }
env WINEPREFIX="$ROOT/build/wineprefix" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
    sh tools/wine-run.sh "$EXE" "$@" | tr -d '\r'
