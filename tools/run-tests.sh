#!/bin/sh
# Installs what is missing, builds, and runs every test under Wine.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
sh tools/build.sh
export LANG=C.UTF-8
unset LC_ALL || true
if ctest --test-dir build -j"$(nproc)" --output-on-failure; then
    exit 0
fi
# Every case runs under one shared Wine server with the others; a case that failed under that
# load is run once more on its own and named.
exec sh tools/rerun-failed.sh build
