#pragma once
// The greys behind the question pages.
#include "platform/foundation/Color.h"
#include "practice/QuestionPageHost.h"
#include "platform/UsingPlatform.h"

inline Color pageBackground() { return Color::fromHex(0xf1f1f1); }
// The analysis shows its questions on a lighter grey than the practice.
inline Color pageBackground(QuestionPageHost::Mode mode) {
    const bool lighter = mode == QuestionPageHost::Mode::Analysis || mode == QuestionPageHost::Mode::NoteDetail;
    return lighter ? Color::fromHex(0xf7f7f7) : pageBackground();
}
