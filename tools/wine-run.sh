#!/bin/sh
# Emulator for the build and ctest: runs a Windows program in the build folder's Wine prefix.
# The wineserver and the prefix services are started detached from our stdout/stderr, otherwise
# they would hold ctest's or ninja's pipes open long after the program ended.
if wineserver -p"${WINE_PERSIST:-60}" </dev/null >/dev/null 2>&1; then
    wine wineboot </dev/null >/dev/null 2>&1
fi
status=0
if [ -z "${KYZL_WINE_LOG_DIR:-}" ]; then
    wine "$@" || status=$?
else
    # A test that reads what Wine reports (tests marked "// ctest: winelog"): the standard error
    # of the program and of every process it starts goes to a file of this run, named in
    # KYZL_WINE_LOG for the test, and is passed on to our own standard error at the end.
    mkdir -p "$KYZL_WINE_LOG_DIR"
    KYZL_WINE_LOG="$KYZL_WINE_LOG_DIR/wine-$$.log"
    export KYZL_WINE_LOG
    : >"$KYZL_WINE_LOG"
    wine "$@" 2>>"$KYZL_WINE_LOG" || status=$?
    cat "$KYZL_WINE_LOG" >&2
    rm -f "$KYZL_WINE_LOG"
fi
# A program that ends before writing anything (a failed start) leaves only its status: say it.
[ $status -eq 0 ] || echo "wine-run.sh: $1 ended with status $status" >&2
exit $status
