#!/bin/sh
# rerun-failed.sh BUILD: after a ctest run in BUILD that failed, runs the failed cases once more
# on their own and names each of them: "passed only on the second try" or "failed on both
# tries", so that a case which needs the second try is seen. Exits non-zero when a case failed
# both times.
set -eu
BUILD=$1
FAILED=$BUILD/Testing/Temporary/LastTestsFailed.log
[ -f "$FAILED" ] || { echo "no failed cases recorded in $BUILD" >&2; exit 1; }
FIRST=$(mktemp)
STAMP=$(mktemp)
trap 'rm -f "$FIRST" "$STAMP"' EXIT
cp "$FAILED" "$FIRST"
# The second run rewrites ctest's log: the first pass's output is kept beside it.
cp "$BUILD/Testing/Temporary/LastTest.log" "$BUILD/Testing/Temporary/LastTest-first-pass.log" 2>/dev/null || true
# ctest rewrites the list only when the second run has failures: a list older than the stamp
# means every case passed its second try.
sleep 1
touch "$STAMP"
echo "=== run again on their own: the cases that failed above ==="
status=0
ctest --test-dir "$BUILD" --rerun-failed --output-on-failure || status=$?
echo "=== cases that failed their first pass ==="
while IFS=: read -r num name; do
    [ -n "$name" ] || continue
    if [ "$FAILED" -nt "$STAMP" ] && grep -qx "$num:$name" "$FAILED"; then
        echo "$name: failed on both tries"
    else
        echo "$name: passed only on the second try"
    fi
done < "$FIRST"
exit $status
