#pragma once
// Horizontal alignment of the lines of a paragraph.

enum class TextAlignment { Left, Center, Right, Justified, Natural };
