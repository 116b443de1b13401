#!/bin/sh
# Emulator for the build and ctest: runs a Windows program in the build folder's Wine prefix.
# The wineserver and the prefix services are started detached from our stdout/stderr, otherwise
# they would hold ctest's or ninja's pipes open long after the program ended.
if wineserver -p"${WINE_PERSIST:-60}" </dev/null >/dev/null 2>&1; then
    wine wineboot </dev/null >/dev/null 2>&1
fi
exec wine "$@"
