#pragma once
// Whether property-list bytes may be handed to libplist and read into a Value. The app writes only
// XML without U+0000, so anything a reader could choke on is refused here and reads as empty:
// - binary: libplist aborts on a dictionary key holding U+0000, recurses once per nesting level and
//   copies out shared objects each time they are referred to; the whole object table is checked first
//   (bounds, kinds, references, no U+0000 in any text, no cycle, bounded nesting and copying);
// - XML: a NUL byte (never valid XML) would end a key early and put U+0000 into texts.

#include <cstddef>
#include <string_view>

#include "platform/foundation/ValueBuilder.h"

namespace platform {

class PropertyListCheck {
public:
    // Containers nested deeper are refused: reading recurses once per level, and no JSON record the
    // app stores nests deeper.
    static constexpr std::size_t kMaximumDepth = ValueBuilder::kMaximumDepth;

    static bool isBinary(std::string_view bytes) { return bytes.starts_with("bplist00"); }
    static bool isReadable(std::string_view bytes);

private:
    static bool binaryIsReadable(std::string_view bytes);
};

}  // namespace platform
