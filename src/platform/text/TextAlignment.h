#pragma once
// Horizontal alignment of the lines of a paragraph.

namespace platform {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

}  // namespace platform
