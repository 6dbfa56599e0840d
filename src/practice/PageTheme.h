#pragma once
// Theme colours of the question pages: a slot the theme has not filled yet reads as black.
#include "core/ColorConfig.h"
#include "core/HexColor.h"
#include "practice/QuestionPageHost.h"

// Deprecated: Theme::colour(Theme::slot) says the same; kept only until the question screens use it.
#define QUILLORA_PAGE_THEME(slot) (ColorConfig::shared().slot().value_or(Color::black()))

inline Color pageBackground() { return Color::fromHex(0xf1f1f1); }
// The analysis shows its questions on a lighter grey than the practice.
inline Color pageBackground(QuestionPageHost::Mode mode) {
    const bool lighter = mode == QuestionPageHost::Mode::Analysis || mode == QuestionPageHost::Mode::NoteDetail;
    return lighter ? Color::fromHex(0xf7f7f7) : pageBackground();
}
