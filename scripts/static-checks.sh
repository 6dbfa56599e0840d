#!/usr/bin/env bash
# Static checks of the tree; fails on any finding:
#   clang-format (.clang-format) over the C++ files of src/, tools/, tests/ and bench/;
#   clang-tidy (.clang-tidy, every finding an error) over src/ and tools/, in parallel, with the compile
#   database of build-tidy, a clang build dir that is only configured, never built; a translation unit
#   found clean before is not checked again while its preprocessed text, the configuration and
#   clang-tidy are unchanged (scripts/cached-clang-tidy.py; the memory, shared by the clones of the tree,
#   is ~/.cache/quillora/clang-tidy, and the tree carries the list of the units a passing run found clean,
#   scripts/clang-tidy-clean.txt, which each passing run writes again: commit it with the change);
#   the benchmarks compile (clang-check, syntax only): the test command's stages do not build them.
# The architecture's rules (scripts/architecture-checks.sh) are the test command's first checks, before
# it builds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

find src tools tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run -Werror

if [ ! -f build-tidy/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
else
  cmake build-tidy >/dev/null  # new files join the compile database
fi
export CLANG_TIDY=clang-tidy CLANG_TIDY_ROOT="$root"
export CLANG_TIDY_CACHE="${CLANG_TIDY_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/quillora/clang-tidy}"
export CLANG_TIDY_CLEAN_LIST="$root/scripts/clang-tidy-clean.txt" CLANG_TIDY_CLEAN_SEEN="$root/build-tidy/clean-units"
rm -rf "$CLANG_TIDY_CLEAN_SEEN"
run-clang-tidy -clang-tidy-binary "$root/scripts/cached-clang-tidy.py" -j "$(nproc)" -quiet -p build-tidy \
  "^$root/(src|tools)/" >build-tidy/clang-tidy.log 2>&1 || {
  grep -E '(warning|error):' build-tidy/clang-tidy.log | sort -u >&2
  echo "clang-tidy found the above (full output: build-tidy/clang-tidy.log)" >&2
  exit 1
}
{
  echo "# Translation units clang-tidy found clean: path, then the key scripts/cached-clang-tidy.py computes."
  for mark in "$CLANG_TIDY_CLEAN_SEEN"/*; do
    [ -f "$mark" ] && printf '%s %s\n' "$(cat "$mark")" "${mark##*/}"
  done | LC_ALL=C sort
} >build-tidy/clang-tidy-clean.txt
cmp -s build-tidy/clang-tidy-clean.txt "$CLANG_TIDY_CLEAN_LIST" || cp build-tidy/clang-tidy-clean.txt "$CLANG_TIDY_CLEAN_LIST"

find bench -name '*.cpp' -print0 | xargs -0 -n 1 -P "$(nproc)" clang-check -p build-tidy
