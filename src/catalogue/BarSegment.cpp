/*
 * Builds the navigation bar's segmented control with the theme's colours, given its items and
 * size.
 */
#include "catalogue/BarSegment.h"

#include "core/Theme.h"
#include "platform/ui/Image.h"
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
    // The theme's bgcolor_1, with the given hex value as the fallback colour.
    const Color accent = Theme::colour(Theme::bgcolor_1, Color::fromHex(0x3ab878));
    TextAttributes chosen;
    chosen.font = Font::system(13);
    chosen.foregroundColor = accent;
    // Selected and highlighted segments share one title style, so a pressed segment's title
    // matches the chosen one's.
    segment->setTitleTextAttributes(chosen, ControlState::Selected);
    segment->setTitleTextAttributes(chosen, ControlState::Highlighted);
    segment->setBackgroundImage(Image::withColor(Color::white()), ControlState::Selected);
    segment->setBackgroundImage(Image::withColor(accent), ControlState::Normal);
    segment->setBackgroundImage(Image::withColor(Theme::colour(Theme::bgcolor_7, accent)), ControlState::Highlighted);
    segment->setSelectedSegmentIndex(0);
    return segment;
}

}  // namespace BarSegment
