#pragma once
// Theme colours of the question pages: a slot the theme has not filled yet reads as black.
#include "core/ColorConfig.h"
#include "core/HexColor.h"

#define QUILLORA_PAGE_THEME(slot) (ColorConfig::shared().slot().value_or(Color::black()))

inline Color pageBackground() { return Color::fromHex(0xf1f1f1); }
