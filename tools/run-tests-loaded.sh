#!/bin/sh
# run-tests-loaded.sh [workers]: the test command (tools/run-tests.sh) while a steady CPU load
# runs beside it: stress-ng with one busy worker per processor (or as many as given). Shows
# which cases depend on timing: each one that needed its second try is named at the end.
set -eu
cd "$(dirname "$0")/.."
if ! command -v stress-ng >/dev/null 2>&1; then
    SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
    $SUDO apt-get update -q
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends stress-ng
fi
sh tools/install-deps.sh
sh tools/build.sh
WORKERS=${1:-$(nproc)}
stress-ng --cpu "$WORKERS" --timeout 3h --quiet &
LOAD=$!
trap 'kill $LOAD 2>/dev/null || true; wait $LOAD 2>/dev/null || true' EXIT
echo "=== load: stress-ng --cpu $WORKERS ==="
start=$(date +%s)
status=0
sh tools/run-tests.sh || status=$?
echo "=== test command took $(( $(date +%s) - start )) s under the load ==="
exit $status
