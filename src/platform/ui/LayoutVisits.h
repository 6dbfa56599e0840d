#pragma once
// Calls of View::layoutIfNeeded so far in the process, those that find nothing to do included: what layout
// passes cost, which follows what changed and not the size of the tree (benchmarks and tests read it).

#include <cstdint>

namespace platform {

std::uint64_t layoutVisits();

}  // namespace platform
