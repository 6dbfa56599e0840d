#!/usr/bin/env bash
# Sets up; checks the rules no compiler checks (the architecture's, and no retired spelling) before
# anything is built; builds the test programs with AddressSanitizer and UndefinedBehaviorSanitizer (clang,
# which compiles them in about two thirds of g++'s time) and runs every test; then builds the fuzz targets
# and runs each over its seeds plus a fixed number of new inputs; last the static checks (clang-format and
# clang-tidy over the tree). Each stage builds only what it runs. A line says when each stage starts
# (minutes:seconds since the start) and how the run ended.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
stage=setup

say() { printf 'test.sh [%d:%02d] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$*"; }
begin() {
  stage=$1
  say "$1: $2"
}
trap 'status=$?; [ $status -eq 0 ] || say "FAILED at the $stage stage (status $status)"' EXIT

begin setup "packages"
bash scripts/setup.sh
source scripts/build-speed.sh

begin checks "the architecture's rules against the layer table of build-test, and the retired spellings"
bash scripts/clang-build-dir.sh build-test
# Line tables only: the sanitizers' reports name every frame's function, file and line from them, and a
# build makes a fraction of the debug information.
cmake -S . -B build-test -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
  -DQUILLORA_SANITIZE=ON -DQUILLORA_WERROR=ON "${build_speed[@]}" >/dev/null
bash scripts/architecture-checks.sh build-test
bash scripts/retired-spellings.sh

begin build "the test programs with AddressSanitizer and UndefinedBehaviorSanitizer (build-test)"
cmake --build build-test --target quillora_tests

begin tests "every test program (ctest)"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/ubsan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
(cd build-test && ctest --output-on-failure -j "$(nproc)")

begin fuzzing "every fuzz target over its seeds and a fixed number of new inputs (build-fuzz)"
bash scripts/fuzz.sh --check

begin "static checks" "clang-format and clang-tidy over the tree (build-tidy)"
bash scripts/static-checks.sh

stage=end
say "passed: build, tests, fuzzing and static checks"
