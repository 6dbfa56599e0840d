#pragma once
// Small pieces the account screens share: the server's text of a record value, and a clear label.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

namespace AccountViews {

// The server's text of a value; an absent one is "" rather than "(null)".
inline std::string serverText(const Value& value) { return value.serverText(); }

// A label on a clear background in the system font of that size, in `color` when there is one.
inline std::shared_ptr<Label> clearLabel(Rect frame, double fontSize, std::optional<Color> color) {
    auto label = std::make_shared<Label>(frame);
    label->setBackgroundColor(std::nullopt);
    label->setFont(Font::system(fontSize));
    if (color) label->setTextColor(*color);
    return label;
}

}  // namespace AccountViews
