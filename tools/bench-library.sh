#!/bin/sh
# bench-library.sh [FOLDER]: speed of the album files. Runs build/tools/bench_library.exe under
# the build's Wine prefix: it builds three albums of 1,000 records, saves and loads them through
# the library (best of five runs each) and prints records per second for both next to a plain
# write and read of the same number of bytes, and their ratio. Needs a built tree
# (tools/build.sh).
exec sh "$(dirname "$0")/run-tool.sh" bench_library "$@"
