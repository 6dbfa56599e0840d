#pragma once
// The author beside an analysis or a report's conclusion: the name in grey, font 15, and, when there is
// one, the introduction on the lines below in light grey, font 12. The label is sized to its text (at
// least the avatar's 34 points), so a long introduction wraps instead of losing its lines; whatever sits
// below the line moves down by extraHeight().
#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/text/AttributedString.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Label;
class TextMeasurer;
}  // namespace platform

class AuthorLine {
public:
    static constexpr double kX = 62;
    static constexpr double kY = 16;
    static constexpr double kMinHeight = 34;

    AuthorLine() = default;
    // `by`: the author record ("n", "intro"); `width`: the view's width (the line is 77 points narrower).
    AuthorLine(const Value& by, double width, const TextMeasurer& measurer);

    const AttributedString& text() const { return text_; }
    Rect frame() const { return frame_; }
    // How much taller than the avatar the line is.
    double extraHeight() const { return frame_.height() - kMinHeight; }
    std::shared_ptr<Label> makeLabel() const;

private:
    AttributedString text_;
    Rect frame_{kX, kY, 0, kMinHeight};
};
