#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test; then builds
# the fuzz targets with clang and runs each over its seeds plus a bounded number of new inputs; last the
# static checks (clang-format and clang-tidy over the tree).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLORA_SANITIZE=ON -DQUILLORA_WERROR=ON >/dev/null
cmake --build build-test
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
(cd build-test && ctest --output-on-failure -j "$(nproc)")
bash scripts/fuzz.sh --check
bash scripts/static-checks.sh
