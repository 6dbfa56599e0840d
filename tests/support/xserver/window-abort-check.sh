#!/usr/bin/env bash
# A window test program that dies mid-run (SIGABRT, as a sanitizer report ends it) must close its output
# at once and leave no X server behind, so that ctest fails it at once rather than after its timeout.
# Runs PROGRAM (a window test program, with ARGS) with its output in a pipe, aborts it once its Xvfb and
# a web process are up, then checks both. Exit 0: it held; 1: it did not; 77: no Xvfb here. The waits
# for the program's processes to come up give up after QUILLORA_TEST_DEADLINE seconds (the tests' one
# deadline, tests/support/TestDeadline.h); the ends it checks keep bounds of their own.
#   window-abort-check.sh PROGRAM [ARGS...]
set -uo pipefail
program=$1
shift
deadline=${QUILLORA_TEST_DEADLINE:-180}
command -v Xvfb >/dev/null || {
  echo "Xvfb is not installed"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  echo "--- the program's output:"
  cat "$work/log"
  exit 1
}
# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
alive() { kill -0 "$1" 2>/dev/null; }

mkfifo "$work/out"
cat "$work/out" >"$work/log" &
reader=$!
"$program" "$@" >"$work/out" 2>&1 &
test=$!

within $((deadline * 10)) pgrep -P "$test" -x Xvfb >/dev/null || fail "no Xvfb came up"
xvfb=$(pgrep -P "$test" -x Xvfb)
# A web process inherits the test's output too: abort with one running if one comes.
webOrEnded() { pgrep -P "$test" -f WebKitWebProcess >/dev/null || ! alive "$test"; }
within $((deadline * 10)) webOrEnded
sleep 1
alive "$test" || fail "the program ended before it could be aborted"

kill -ABRT "$test"
aborted=$(date +%s%N)
wait "$test" 2>/dev/null
status=$?
closed() { ! alive "$reader"; }
if ! within 600 closed; then
  kill -TERM "$xvfb" 2>/dev/null
  fail "the output was still open 60 s after the abort"
fi
milliseconds=$((($(date +%s%N) - aborted) / 1000000))
gone() { ! alive "$xvfb"; }
if ! within 50 gone; then
  kill -TERM "$xvfb"
  fail "Xvfb (pid $xvfb) outlived the program"
fi
[ "$status" -ne 0 ] || fail "the aborted program exited with status 0"
echo "aborted (status $status): output closed after ${milliseconds} ms, no Xvfb left"
