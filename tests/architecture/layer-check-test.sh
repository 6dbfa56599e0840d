#!/usr/bin/env bash
# tests/architecture/layer-check-test.sh CXX: the layer check on a small tree built in a scratch dir by
# CMake and Ninja with the project's layer module (cmake/QuilloraLayers.cmake): a platform layer
# (src/platform/net), core on it, catalogue above core, and a sample service of tools/ on the platform's
# layer only. Includes of catalogue from core that the includes as written do not show (named by a macro,
# after a comment, continued onto the next line) compile and fail the check of what the compiler read, and so
# does one in a header of core that only catalogue reads (its own unit reads it in core); the service may
# not include app code, spelt beside it or named by a macro in a header nothing reads. The ordinary forms
# still fail as they did, and downward includes pass both. The same reads fail with the build dir outside
# the checkout; a C or C++ file of a kind no library compiles fails, and so does a header in no layer. The
# retired spellings are found wrapped over lines.
set -euo pipefail
cxx=${1:?usage: layer-check-test.sh CXX}
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
outside=$(mktemp -d)
trap 'rm -rf "$tree" "$outside"' EXIT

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

mkdir -p "$tree/scripts" "$tree/cmake" "$tree/src/platform/net" "$tree/src/core" "$tree/src/catalogue" \
  "$tree/tools/sample-service"
cp "$here/../../scripts/architecture-checks.sh" "$here/../../scripts/retired-spellings.sh" "$tree/scripts/"
cp "$here/../../cmake/QuilloraLayers.cmake" "$tree/cmake/"
# The project's own order: the layers, the header units after every layer is made, the table. The check
# before the build is left out: the planted includes have to build.
cat >"$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(LayerCheckTree CXX)
include(cmake/QuilloraLayers.cmake)
function(layer name dir)
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  add_library(${name} STATIC ${srcs})
  quillora_layer(${name} ${dir})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
layer(net src/platform/net)
layer(core src/core net)
layer(catalogue src/catalogue core)
add_subdirectory(tools/sample-service)
quillora_layer_header_units()
quillora_layer_table()
EOF
echo 'layer(service tools/sample-service net)' >"$tree/tools/sample-service/CMakeLists.txt"

planted() { printf '%s\n' "$2" >"$tree/$1"; }
planted src/platform/net/Net.h '#pragma once'
planted src/platform/net/Net.cpp '#include "platform/net/Net.h"'
planted src/core/Core.h '#pragma once'
planted src/catalogue/CatalogueScreens.h '#pragma once'
planted tools/Tool.h '#pragma once'
planted src/core/Macro.cpp $'#define H "../catalogue/CatalogueScreens.h"\n#include H'
planted src/core/Comment.cpp '/* the screens */ #include "../catalogue/CatalogueScreens.h"'
planted src/core/Continued.cpp $'#include \\\n    "../catalogue/CatalogueScreens.h"'
planted src/core/Beside.cpp '#include "../catalogue/CatalogueScreens.h"'
planted src/core/ThroughRoot.cpp '#include "core/../catalogue/CatalogueScreens.h"'
planted src/core/Tool.cpp $'#define T "../../tools/Tool.h"\n#include T'
planted src/core/Own.cpp $'#include "core/Core.h"\n#include "platform/net/Net.h"'
planted src/catalogue/Below.cpp $'#include "core/Core.h"\n#include "catalogue/CatalogueScreens.h"'
# A header of core that no object of core reads.
planted src/core/OnlyAbove.h $'#pragma once\n#define SCREENS "../catalogue/CatalogueScreens.h"\n#include SCREENS'
planted src/catalogue/ReadsCore.cpp '#include "core/OnlyAbove.h"'
# A header its own source includes first is compiled there, and needs no unit of its own.
planted src/core/Paired.h $'#pragma once\n#define SCREENS "../catalogue/CatalogueScreens.h"\n#include SCREENS'
planted src/core/Paired.cpp '#include "core/Paired.h"'
planted tools/sample-service/Service.h '#pragma once'
planted tools/sample-service/Service.cpp $'#include "platform/net/Net.h"\n#include "Service.h"'
planted tools/sample-service/App.cpp '#include "../../src/core/Core.h"'
planted tools/sample-service/Hidden.h $'#pragma once\n#define CORE "../../src/core/Core.h"\n#include CORE'
# C and C++ files no library compiles: a kind of its own, or in no layer's folder.
planted src/platform/Stray.hh '#pragma once'
planted src/core/Stray.hxx '#pragma once'
planted tools/sample-service/Stray.cc '#include "Service.h"'
planted src/platform/Loose.h '#pragma once'

# The scratch tree's build, quiet unless it fails.
build() {
  local out
  out=$("$@" 2>&1) || {
    echo "layer-check-test: $*:"$'\n'"$out" >&2
    exit 1
  }
}
# Plain: no compiler launcher of the caller's (the scratch tree's paths are new each run).
build env -u CMAKE_CXX_COMPILER_LAUNCHER cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx"
build cmake --build "$tree/build"

# The compiler refuses a header of a layer it does not link when it is spelt from the include root.
planted src/core/FromRoot.cpp '#include "catalogue/CatalogueScreens.h"'
if built=$("$cxx" -E -I"$tree/build/layers/core/src" -I"$tree/build/layers/net/src" "$tree/src/core/FromRoot.cpp" \
  2>&1 >/dev/null) || ! grep -qF "catalogue/CatalogueScreens.h" <<<"$built"; then
  echo "layer-check-test: core/FromRoot.cpp: expected the compiler to refuse its include, not"$'\n'"$built" >&2
  failures=$((failures + 1))
fi
rm "$tree/src/core/FromRoot.cpp"

core_rule='src/core may include only src/core src/platform/net, the folders of the libraries it links'
service_rule='tools/sample-service may include only tools/sample-service src/platform/net, the folders of the libraries it links'
read_rule() { echo "$1: layers: src/core includes src/catalogue/CatalogueScreens.h (src/catalogue), which the compiler read: $core_rule"; }

written=$(bash "$tree/scripts/architecture-checks.sh" --layers "$tree/build" 2>&1) && {
  echo "layer-check-test: the includes as written passed" >&2
  failures=$((failures + 1))
}
expect written "architecture-checks: src/core/Beside.cpp:1: layers: src/core includes \"../catalogue/CatalogueScreens.h\" (src/catalogue): $core_rule" "$written"
expect written "architecture-checks: src/core/ThroughRoot.cpp:1: layers: src/core includes \"core/../catalogue/CatalogueScreens.h\" (src/catalogue): $core_rule" "$written"
expect written "architecture-checks: tools/sample-service/App.cpp:1: layers: tools/sample-service includes \"../../src/core/Core.h\" (src/core): $service_rule" "$written"
for hidden in Macro.cpp Comment.cpp Continued.cpp Tool.cpp Own.cpp Below.cpp OnlyAbove.h ReadsCore.cpp Service.cpp Hidden.h; do
  refuse written "/$hidden" "$written"
done
for stray in src/platform/Stray.hh src/core/Stray.hxx tools/sample-service/Stray.cc; do
  expect "stray $stray" "architecture-checks: $stray: a C or C++ file of a kind no library compiles: a header is .h or .hpp, a source .cpp" "$written"
done
expect "loose header" "architecture-checks: src/platform/Loose.h: a file of src/ in no layer: each lies in a library's folder (or is linked into its root)" "$written"

read=$(bash "$tree/scripts/architecture-checks.sh" --deps "$tree/build" 2>&1) && {
  echo "layer-check-test: what the compiler read passed" >&2
  failures=$((failures + 1))
}
for source in Macro.cpp Comment.cpp Continued.cpp Beside.cpp ThroughRoot.cpp OnlyAbove.h Paired.cpp; do
  expect "read $source" "architecture-checks: $(read_rule "src/core/$source")" "$read"
done
expect "read Tool.cpp" "architecture-checks: src/core/Tool.cpp: includes tools/Tool.h, a file of no layer, which the compiler read: a layer includes only headers of the layers it links" "$read"
for source in App.cpp Hidden.h; do
  expect "read $source" "architecture-checks: tools/sample-service/$source: layers: tools/sample-service includes src/core/Core.h (src/core), which the compiler read: $service_rule" "$read"
done
for clean in Own.cpp Below.cpp ReadsCore.cpp Service.cpp Service.h Paired.h CMakeFiles header-units; do
  refuse read "$clean" "$read"
done

# A build dir outside the checkout: its log names the headers read through the layers' include roots and
# the header units under the build dir, and the same reads fail.
build env -u CMAKE_CXX_COMPILER_LAUNCHER cmake -S "$tree" -B "$outside/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx"
build cmake --build "$outside/build"
read_outside=$(bash "$tree/scripts/architecture-checks.sh" --deps "$outside/build" 2>&1) && {
  echo "layer-check-test: what the compiler read passed with the build dir outside the checkout" >&2
  failures=$((failures + 1))
}
for source in Macro.cpp Comment.cpp Continued.cpp Beside.cpp ThroughRoot.cpp OnlyAbove.h Paired.cpp; do
  expect "read outside $source" "architecture-checks: $(read_rule "src/core/$source")" "$read_outside"
done
for source in App.cpp Hidden.h; do
  expect "read outside $source" "architecture-checks: tools/sample-service/$source: layers: tools/sample-service includes src/core/Core.h (src/core), which the compiler read: $service_rule" "$read_outside"
done
for clean in Own.cpp Below.cpp ReadsCore.cpp Service.cpp Service.h Paired.h CMakeFiles header-units; do
  refuse "read outside" "$clean" "$read_outside"
done

# A fixed include is read no more, and a removed file's object says nothing; nor does the unit of a header
# that a new source of its own now includes first (its object is still there, with what it read).
echo '#include "core/Core.h"' >"$tree/src/core/Macro.cpp"
rm "$tree/src/core/Comment.cpp"
planted src/core/OnlyAbove.h '#pragma once'
planted src/core/OnlyAbove.cpp '#include "core/OnlyAbove.h"'
build cmake --build "$tree/build"
read=$(bash "$tree/scripts/architecture-checks.sh" --deps "$tree/build" 2>&1) || true
refuse "read after the fix" /Macro.cpp "$read"
refuse "read after the removal" /Comment.cpp "$read"
refuse "read after the unit went" /OnlyAbove "$read"
expect "read after the fix" "architecture-checks: $(read_rule src/core/Continued.cpp)" "$read"

# A retired spelling wrapped over lines is still found, and an allowed one wrapped is still allowed.
planted src/core/Wrapped.cpp $'auto screen = std::dynamic_pointer_cast<Screen>(\n    shared_from_this());\nauto view = std::static_pointer_cast<\n    View>(this->shared_from_this());\nColorConfig::shared()\n    .setColorModel(model);'
spelt=$(bash "$tree/scripts/retired-spellings.sh" 2>&1) && {
  echo "layer-check-test: the wrapped retired spellings passed" >&2
  failures=$((failures + 1))
}
expect "wrapped cast" "retired-spellings: shared-self: src/core/Wrapped.cpp:1:auto screen = std::dynamic_pointer_cast<Screen>( shared_from_this());" "$spelt"
expect "wrapped cast" "retired-spellings: shared-self: src/core/Wrapped.cpp:3:auto view = std::static_pointer_cast< View>(this->shared_from_this());" "$spelt"
refuse "wrapped colour model" "theme-slot-read" "$spelt"

[ $failures -eq 0 ] && echo "layer-check-test: passed"
exit $((failures > 0))
