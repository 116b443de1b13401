#!/bin/sh
# bench-startup.sh [RUNS]: how long KYZL.exe takes from its start to a painted window, with three
# albums of 1,000 records and full play lists in its data folder, next to a bare Win32 program
# with one window started and painted the same way under the same Wine, and their ratio.
# Runs build/tools/bench_startup.exe under the build's Wine prefix. Needs a built tree
# (tools/build.sh); no other KYZL.exe may run in that prefix meanwhile.
set -eu
exec sh "$(dirname "$0")/run-tool.sh" bench_startup "$@"
