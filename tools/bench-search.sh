#!/bin/sh
# bench-search.sh [FOLDER] [--keep]: speed of the folder search against a bare FindFirstFile walk
# under Wine and against the native `find`.
# Runs build/tools/bench_search.exe under the build's Wine prefix: it makes a tree of 50,000
# files in 5,050 folders (a tenth of them media files; in Wine's temporary folder unless a
# Windows folder is given), walks it with the program's search, with a bare FindFirstFile/
# FindNextFile walk in the same Wine process and with `find` run natively, and prints files
# visited per second for each and the ratios. Needs a built tree
# (tools/build.sh); --keep leaves the tree for the next run.
set -eu
exec sh "$(dirname "$0")/run-tool.sh" bench_search "$@"
