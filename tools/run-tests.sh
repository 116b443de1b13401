#!/bin/sh
# Installs what is missing, builds, and runs every test under Wine.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
sh tools/build.sh
export LANG=C.UTF-8
unset LC_ALL || true
ctest --test-dir build -j"$(nproc)" --output-on-failure
