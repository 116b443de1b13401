#!/bin/sh
# Configures (once) and builds into ./build.
set -eu
cd "$(dirname "$0")/.."
export LANG=C.UTF-8
unset LC_ALL || true
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja --toolchain cmake/mingw-w64-x86_64-posix.cmake
fi
cmake --build build
