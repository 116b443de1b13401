#!/bin/sh
# Installs what is missing, builds, and runs every test under Wine.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
sh tools/build.sh
export LANG=C.UTF-8
unset LC_ALL || true
FAILED=build/Testing/Temporary/LastTestsFailed.log
rm -f "$FAILED"
if ctest --test-dir build -j"$(nproc)" --output-on-failure; then
    exit 0
fi
# Every case runs under one shared Wine desktop with the others; a case that failed under that
# load is run once more on its own. One that passes then is named below, so that a case which
# needs the second try is seen; one that fails again fails the run.
FIRST=$(mktemp)
trap 'rm -f "$FIRST"' EXIT
if [ -f "$FAILED" ]; then cp "$FAILED" "$FIRST"; fi
rm -f "$FAILED"
echo "=== run again on their own: the cases that failed above ==="
status=0
ctest --test-dir build --rerun-failed --output-on-failure || status=$?
echo "=== cases that failed their first pass ==="
while IFS=: read -r num name; do
    [ -n "$name" ] || continue
    if [ -f "$FAILED" ] && grep -qx "$num:$name" "$FAILED"; then
        echo "$name: failed on both tries"
    else
        echo "$name: passed only on the second try"
    fi
done < "$FIRST"
exit $status
