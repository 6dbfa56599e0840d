/*
 * Builds a group's intro page as two stacked paragraphs, both inset 15 from the left and 30
 * narrower than the frame. The title sits at y 15, and the grey description sits 12 below the
 * title's fitted bottom.
 */
#include "practice/TestIntroView.h"

#include "core/AttributedTexts.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kLineSpace = 7;

std::shared_ptr<Label> paragraph(const Value& text, double y, double width) {
    // The label's height is measured before the label exists, so its frame starts tall enough to
    // hold the text; sizeToFit then tightens it.
    const Rect measured = AttributedTexts::measure(text, width, 10000, 15);
    auto label = std::make_shared<Label>(Rect(15, y, width, measured.height()));
    label->setNumberOfLines(0);
    label->setFont(Font::system(15));
    if (auto attributed = AttributedTexts::lineSpaced(text, kLineSpace)) label->setAttributedText(*attributed);
    return label;
}

}  // namespace

std::shared_ptr<TestIntroView> TestIntroView::create(Rect frame, const Value& title, const Value& detail) {
    auto intro = std::make_shared<TestIntroView>(frame);
    intro->setBackgroundColor(std::nullopt);
    const double width = frame.width() - 30;
    auto heading = paragraph(title, 15, width);
    heading->sizeToFit();
    intro->addSubview(heading);
    // Placed from the heading's frame after sizeToFit, so a one-line title pulls the description
    // up.
    auto description = paragraph(detail, heading->frame().maxY() + 12, width);
    description->setTextColor(Color::fromHex(0x808080));
    description->sizeToFit();
    intro->addSubview(description);
    return intro;
}
