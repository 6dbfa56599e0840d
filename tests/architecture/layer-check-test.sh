#!/usr/bin/env bash
# tests/architecture/layer-check-test.sh CXX: the layer check on a small tree of two layers (core, and
# catalogue above it) built with Ninja in a scratch dir. Includes of catalogue from core that the
# includes as written do not show (named by a macro, after a comment, continued onto the next line) compile
# and fail the check of what the compiler read; the ordinary forms still fail as they did, and downward
# includes pass both.
set -euo pipefail
cxx=${1:?usage: layer-check-test.sh CXX}
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

failures=0
expect() {
  if ! grep -qxF -- "$2" <<<"$3"; then
    echo "layer-check-test: $1: expected the line"$'\n'"  $2"$'\n'"in"$'\n'"$3" >&2
    failures=$((failures + 1))
  fi
}
refuse() {
  if grep -qF -- "$2" <<<"$3"; then
    echo "layer-check-test: $1: expected no line with $2 in"$'\n'"$3" >&2
    failures=$((failures + 1))
  fi
}

mkdir -p "$tree/scripts" "$tree/src/core" "$tree/src/catalogue" "$tree/tools" "$tree/build/layers/core/src" \
  "$tree/build/layers/catalogue/src"
cp "$here/../../scripts/architecture-checks.sh" "$tree/scripts/"
ln -s "$tree/src/core" "$tree/build/layers/core/src/core"
ln -s "$tree/src/catalogue" "$tree/build/layers/catalogue/src/catalogue"
cat >"$tree/build/layers.txt" <<EOF
library core src/core
sees core $tree/build/layers/core/src
library catalogue src/catalogue
sees catalogue $tree/build/layers/catalogue/src;$tree/build/layers/core/src
EOF

echo '#pragma once' >"$tree/src/core/Core.h"
echo '#pragma once' >"$tree/src/catalogue/CatalogueScreens.h"
echo '#pragma once' >"$tree/tools/Tool.h"
planted() { printf '%s\n' "$2" >"$tree/src/$1"; }
planted core/Macro.cpp $'#define H "../catalogue/CatalogueScreens.h"\n#include H'
planted core/Comment.cpp '/* the screens */ #include "../catalogue/CatalogueScreens.h"'
planted core/Continued.cpp $'#include \\\n    "../catalogue/CatalogueScreens.h"'
planted core/Beside.cpp '#include "../catalogue/CatalogueScreens.h"'
planted core/ThroughRoot.cpp '#include "core/../catalogue/CatalogueScreens.h"'
planted core/Tool.cpp $'#define T "../../tools/Tool.h"\n#include T'
planted core/Own.cpp '#include "core/Core.h"'
planted catalogue/Below.cpp $'#include "core/Core.h"\n#include "catalogue/CatalogueScreens.h"'

# The compiler refuses a header of a layer it does not link when it is spelt from the include root.
planted core/FromRoot.cpp '#include "catalogue/CatalogueScreens.h"'
if built=$("$cxx" -E -I"$tree/build/layers/core/src" "$tree/src/core/FromRoot.cpp" 2>&1 >/dev/null) ||
  ! grep -qF "catalogue/CatalogueScreens.h" <<<"$built"; then
  echo "layer-check-test: core/FromRoot.cpp: expected the compiler to refuse its include, not"$'\n'"$built" >&2
  failures=$((failures + 1))
fi
rm "$tree/src/core/FromRoot.cpp"

# Each object as CMake names it (CMakeFiles/LIBRARY.dir/SOURCE.o); preprocessing is all the check needs.
{
  # shellcheck disable=SC2016 # Ninja's own variables
  printf 'rule cxx\n  command = %s -std=c++20 -E -MD -MF $out.d $flags $in -o $out\n  depfile = $out.d\n  deps = gcc\n' "$cxx"
  for source in "$tree"/src/*/*.cpp; do
    source=${source#"$tree"/}
    layer=${source#src/} layer=${layer%%/*}
    flags="-I$tree/build/layers/$layer/src"
    [ "$layer" = catalogue ] && flags+=" -I$tree/build/layers/core/src"
    printf 'build CMakeFiles/%s.dir/%s.o: cxx ../%s\n  flags = %s\n' "$layer" "$source" "$source" "$flags"
  done
} >"$tree/build/build.ninja"

ninja -C "$tree/build" >/dev/null

rule='src/core may include only src/core, the folders of the libraries it links'
read_rule() { echo "src/core/$1: layers: src/core includes src/catalogue/CatalogueScreens.h (src/catalogue), which the compiler read: $rule"; }

written=$(bash "$tree/scripts/architecture-checks.sh" --layers "$tree/build" 2>&1) && {
  echo "layer-check-test: the includes as written passed" >&2
  failures=$((failures + 1))
}
expect written "architecture-checks: src/core/Beside.cpp:1: layers: src/core includes \"../catalogue/CatalogueScreens.h\" (src/catalogue): $rule" "$written"
expect written "architecture-checks: src/core/ThroughRoot.cpp:1: layers: src/core includes \"core/../catalogue/CatalogueScreens.h\" (src/catalogue): $rule" "$written"
for hidden in Macro Comment Continued Tool Own Below; do refuse written "/$hidden.cpp" "$written"; done

read=$(bash "$tree/scripts/architecture-checks.sh" --deps "$tree/build" 2>&1) && {
  echo "layer-check-test: what the compiler read passed" >&2
  failures=$((failures + 1))
}
for source in Macro.cpp Comment.cpp Continued.cpp Beside.cpp ThroughRoot.cpp; do
  expect "read $source" "architecture-checks: $(read_rule "$source")" "$read"
done
expect "read Tool.cpp" "architecture-checks: src/core/Tool.cpp: includes tools/Tool.h, a file outside src/, which the compiler read: src/ includes only headers of src/" "$read"
refuse read /Own.cpp "$read"
refuse read /Below.cpp "$read"
refuse read CMakeFiles "$read"

# A fixed include is read no more, and a removed file's object says nothing.
echo '#include "core/Core.h"' >"$tree/src/core/Macro.cpp"
rm "$tree/src/core/Comment.cpp"
ninja -C "$tree/build" CMakeFiles/core.dir/src/core/Macro.cpp.o >/dev/null
read=$(bash "$tree/scripts/architecture-checks.sh" --deps "$tree/build" 2>&1) || true
refuse "read after the fix" /Macro.cpp "$read"
refuse "read after the removal" /Comment.cpp "$read"
expect "read after the fix" "architecture-checks: $(read_rule Continued.cpp)" "$read"

[ $failures -eq 0 ] && echo "layer-check-test: passed"
exit $((failures > 0))
