#!/bin/sh
# The test command's second try (tools/rerun-failed.sh) against the real ctest, on a small
# project of its own: a case that passes, one that fails only its first time, one that always
# fails. Only the failed cases run again, and each is named for what its second try gave.
set -u
RERUN=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; echo "--- output:"; cat "$WORK/out"; exit 1; }

make_project() {  # $1: whether the always-failing case is there
    rm -rf "$WORK/src" "$WORK/build" "$WORK/runs"
    mkdir -p "$WORK/src" "$WORK/runs"
    {
        echo 'cmake_minimum_required(VERSION 3.16)'
        echo 'project(rerun NONE)'
        echo 'enable_testing()'
        echo "add_test(NAME steady COMMAND sh -c \"echo x >> $WORK/runs/steady\")"
        echo "add_test(NAME once.flaky/Case COMMAND sh -c \"echo x >> $WORK/runs/flaky; test \$(wc -l < $WORK/runs/flaky) -gt 1\")"
        if [ "$1" = yes ]; then echo 'add_test(NAME broken COMMAND sh -c "exit 3")'; fi
    } > "$WORK/src/CMakeLists.txt"
    cmake -S "$WORK/src" -B "$WORK/build" > /dev/null || fail "cmake"
    ctest --test-dir "$WORK/build" > /dev/null 2>&1 && fail "the first run should fail"
}

# A flaky case and a broken one.
make_project yes
sh "$RERUN" "$WORK/build" > "$WORK/out" 2>&1
status=$?
[ $status -ne 0 ] || fail "a case that failed both times fails the run"
grep -qx "once.flaky/Case: passed only on the second try" "$WORK/out" || fail "the flaky case named"
grep -qx "broken: failed on both tries" "$WORK/out" || fail "the broken case named"
[ "$(wc -l < "$WORK/runs/steady")" -eq 1 ] || fail "a case that passed ran again"
[ "$(grep -c 'second try\|both tries' "$WORK/out")" -eq 2 ] || fail "one line per failed case"

# Only a flaky case: the run passes, and still names it.
make_project no
sh "$RERUN" "$WORK/build" > "$WORK/out" 2>&1 || fail "every case passed its second try"
grep -qx "once.flaky/Case: passed only on the second try" "$WORK/out" || fail "the flaky case named"
grep -q "failed on both" "$WORK/out" && fail "nothing failed twice"
[ "$(wc -l < "$WORK/runs/steady")" -eq 1 ] || fail "a case that passed ran again"
echo "passed"
