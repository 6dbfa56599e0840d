#!/usr/bin/env bash
# scripts/clang-build-dir.sh DIR: a build dir configured with another compiler than clang starts over, for
# CMake would switch compilers by dropping its cache and with it the options of the command that asked.
set -euo pipefail
dir=$1
if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$dir/CMakeCache.txt"; then
  echo "$dir was configured with another compiler: configuring it again with clang" >&2
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
