#!/usr/bin/env bash
# Fuzzing with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer (clang, build dir build-fuzz).
#   scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]   runs one target (default 60 s); new inputs go
#                                                             to build-fuzz/corpus/TARGET, findings to
#                                                             build-fuzz/findings/
#   scripts/fuzz.sh --check [RUNS]                            every target over its seeds and new inputs,
#                                                             RUNS inputs each (default 50,000; a target
#                                                             whose source says "// check-share: N" takes
#                                                             RUNS / N), all targets at once; fails on any
#                                                             crash, leak, timeout or sanitizer report,
#                                                             and on a target not through its inputs
#                                                             after half an hour
# The check's work is a number of inputs, not a time: a busy machine takes longer over the same inputs. A
# single input that takes 10 s is a finding (-timeout); the half hour is for a target that hangs outside
# one (all targets together, on two cores beside two busy loops, finished their 50,000 in under two minutes).
# Targets are the files tests/fuzz/NAME.cpp; seeds are in tests/fuzz/corpus/NAME, tokens in NAME.dict.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-fuzz

targets() { for f in tests/fuzz/*.cpp; do basename "$f" .cpp; done; }

usage() {
  echo "usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...] | scripts/fuzz.sh --check [RUNS]" >&2
  echo "targets: $(targets | tr '\n' ' ')" >&2
  exit 2
}

build_targets() {
  source scripts/build-speed.sh
  if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_FUZZ=ON \
      -DQUILLORA_TESTS=OFF -DQUILLORA_BENCH=OFF "${build_speed[@]}" >/dev/null
  fi
  cmake --build "$build" --target quillora_fuzz "$@"
}

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/ubsan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

# run TARGET WORKDIR [libFuzzer options...]: the target over WORKDIR (where new inputs go) and its seeds,
# within the command in ceiling (none when a person runs one target).
ceiling=()
run() {
  local target=$1 work=$2
  shift 2
  local dict=()
  [ -f "tests/fuzz/$target.dict" ] && dict=("-dict=tests/fuzz/$target.dict")
  mkdir -p "$work" "$build/findings"
  "${ceiling[@]}" "$build/tests/fuzz/fuzz_$target" "${dict[@]}" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "$@" "$work" "tests/fuzz/corpus/$target"
}

case "${1:-}" in
"" | -h | --help)
  usage
  ;;
--check)
  runs=${2:-50000}
  seconds=1800
  ceiling=(timeout -k 10 "$seconds")
  build_targets
  logs=$(mktemp -d "$build/check-XXXXXX")
  pids=()
  # A target whose every input costs many layouts takes a share of the inputs, so that the check's work
  # stays within its ceiling on a small or busy machine; its long runs are made by hand.
  target_runs() {
    local share
    share=$(sed -n 's|^// check-share: \([0-9][0-9]*\)$|\1|p' "tests/fuzz/$1.cpp")
    echo $((runs / ${share:-1}))
  }
  for target in $(targets); do
    # A fresh folder for new inputs each time: the check starts from the seeds in the tree.
    run "$target" "$logs/$target" -runs="$(target_runs "$target")" >"$logs/$target.log" 2>&1 &
    pids+=("$!:$target")
  done
  failed=0
  for entry in "${pids[@]}"; do
    target=${entry#*:} log=$logs/${entry#*:}.log
    wanted=$(target_runs "$target")
    wait "${entry%%:*}" && status=0 || status=$?
    done_runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
    if [ "$status" -eq 0 ] && [ "${done_runs:-0}" -ge "$wanted" ]; then
      echo "fuzz $target: $done_runs inputs, no finding"
    elif [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      failed=1
      echo "fuzz $target: FAILED: not through its $wanted inputs after $seconds s, a hang (log $log)"
    else
      failed=1
      echo "fuzz $target: FAILED after ${done_runs:-?} of $wanted inputs (log $log)"
      grep -E "ERROR|fuzz check failed|runtime error|SUMMARY|Test unit written" "$log" | head -20
    fi
  done
  [ $failed -eq 0 ] && rm -rf "$logs"
  exit $failed
  ;;
*)
  target=$1
  seconds=${2:-60}
  shift
  [ $# -gt 0 ] && shift
  [ -f "tests/fuzz/$target.cpp" ] || usage
  build_targets
  run "$target" "$build/corpus/$target" -max_total_time="$seconds" "$@"
  ;;
esac
