#include "catalogue/BarSegment.h"

#include "core/Theme.h"
#include "core/AppUtils.h"
#include "platform/ui/SegmentedControl.h"

namespace BarSegment {

std::shared_ptr<SegmentedControl> make(const std::vector<std::string>& items, Size size) {
    auto segment = std::make_shared<SegmentedControl>(items);
    segment->setFrame(Rect(Point{}, size));
    segment->setTintColor(Color::white());
    segment->setCornerRadius(5);
    segment->setClipsToBounds(true);
    segment->setBorderWidth(1);
    segment->setBorderColor(Color::white());
    const Color accent = Theme::colour(Theme::bgcolor_1, Color::fromHex(0x3ab878));
    TextAttributes chosen;
    chosen.font = Font::system(13);
    chosen.foregroundColor = accent;
    segment->setTitleTextAttributes(chosen, ControlState::Selected);
    segment->setTitleTextAttributes(chosen, ControlState::Highlighted);
    segment->setBackgroundImage(AppUtils::callImageWithColor(Color::white()), ControlState::Selected);
    segment->setBackgroundImage(AppUtils::callImageWithColor(accent), ControlState::Normal);
    segment->setBackgroundImage(AppUtils::callImageWithColor(Theme::colour(Theme::bgcolor_7, accent)),
                                ControlState::Highlighted);
    segment->setSelectedSegmentIndex(0);
    return segment;
}

}  // namespace BarSegment
