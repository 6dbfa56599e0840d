#pragma once
// How a rich-text label shows its markup: the base font, colour and paragraph settings.
#include <optional>
#include <string>

#include "platform/foundation/Color.h"
#include "platform/text/Font.h"
#include "platform/text/TextAlignment.h"

namespace platform {

struct RichTextStyle {
    Font font = Font::system(15);
    Color textColor = Color::black();
    TextAlignment alignment = TextAlignment::Left;
    double lineSpacing = 0;
    // Put between paragraphs (<p> ... </p>); with "" a paragraph tag adds no line break.
    std::string paragraphReplacement = "\n";
    // Links are underlined, in this colour when set (otherwise in the colour around them).
    std::optional<Color> linkColor = std::nullopt;
};

}  // namespace platform
