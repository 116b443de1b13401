#!/bin/sh
# wine-up.sh PREFIX REG...: create the Wine prefix once (with the given .reg files imported),
# then make sure a persistent wineserver runs for it, detached from our output.
set -u
PREFIX=$1; shift
export WINEPREFIX="$PREFIX" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d"
if [ ! -f "$PREFIX/.prefix-ready" ]; then
    mkdir -p "$PREFIX"
    wine wineboot -i </dev/null >/dev/null 2>&1
    for reg in "$@"; do
        out="$PREFIX/drive_c/import.reg"
        printf '\377\376' > "$out"
        iconv -f UTF-8 -t UTF-16LE "$reg" >> "$out"
        wine regedit /S 'C:\import.reg' </dev/null >/dev/null 2>&1
        rm -f "$out"
    done
    wineserver -w </dev/null >/dev/null 2>&1
    touch "$PREFIX/.prefix-ready"
fi
wineserver -p"${WINE_PERSIST:-60}" </dev/null >/dev/null 2>&1 || true
wine wineboot </dev/null >/dev/null 2>&1
# A process that keeps the desktop up, so window tests do not each start one (see the keeper).
# Wait until the desktop is up: a test process that finds none starts the desktop process
# itself, and that process (kept alive by the keeper) would hold the test's output pipe open
# until ctest times the test out.
if [ -n "${KYZL_DESKTOP_KEEPER:-}" ] && [ -f "$KYZL_DESKTOP_KEEPER" ]; then
    ready="$PREFIX/desktop-ready"
    rm -f "$ready"
    setsid wine "$KYZL_DESKTOP_KEEPER" 1800000 "Z:$(printf '%s' "$ready" | tr / '\\\\')" </dev/null >/dev/null 2>&1 &
    tries=0
    while [ ! -f "$ready" ] && [ $tries -lt 300 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
fi
exit 0
