#!/bin/sh
# bench-file-list.sh [RESULTS]: how fast the file lists fill, under Wine: the three genres'
# albums of 1000 records, a search result of RESULTS (50,000) files (first page, the median of
# five, then every further page, with the time of the first and the last ten pages), each next
# to a bare list view filled with the same texts, in milliseconds per thousand rows. Needs a
# built tree (tools/build.sh).
set -eu
exec sh "$(dirname "$0")/run-tool.sh" bench_file_list "${1:-50000}"
