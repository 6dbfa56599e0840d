#pragma once
// Small pieces the account screens share: a clear label.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

namespace AccountViews {

// A label on a clear background in the system font of that size, in `color` when there is one.
inline std::shared_ptr<Label> clearLabel(Rect frame, double fontSize, std::optional<Color> color) {
    auto label = std::make_shared<Label>(frame);
    label->setBackgroundColor(std::nullopt);
    label->setFont(Font::system(fontSize));
    if (color) label->setTextColor(*color);
    return label;
}

}  // namespace AccountViews
