// Rich-text markup as server text reaches it through the question layout: parsed and laid out with the
// app's own text engine. Whatever the markup, the text is valid UTF-8 that its attributes cover, links
// lie within it in order, and layout and hit-testing answer.

#include <string>

#include "platform/text/RichTextMarkup.h"
#include "platform/text/TextMeasurer.h"
#include "platform/text/Utf16.h"
#include "tests/fuzz/FuzzCheck.h"
#include "platform/UsingPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    RichTextStyle style;
    style.linkColor = Color::fromHex(0x3366cc);
    const RichText rich = RichTextMarkup::parse(std::string(FuzzCheck::bytes(data, size)), style);

    const AttributedString& text = rich.attributedText();
    FuzzCheck::that(Utf16::sanitized(text.text()) == text.text(), "the text is valid UTF-8");
    FuzzCheck::that(text.length() == Utf16::length(text.text()), "the length counts UTF-16 units");
    std::size_t covered = 0;
    for (const AttributedString::Run& run : text.runs()) {
        FuzzCheck::that(run.range.location == covered && run.range.length > 0, "runs follow each other");
        covered += run.range.length;
    }
    FuzzCheck::that(covered == text.length(), "runs cover the text");
    std::size_t previous = 0;
    for (const RichTextLink& link : rich.links()) {
        FuzzCheck::that(link.range.length > 0 && link.range.location + link.range.length <= text.length(),
                        "links lie within the text");
        FuzzCheck::that(link.range.location >= previous, "links are in order of their start");
        previous = link.range.location;
    }

    const TextMeasurer& measurer = TextMeasurer::shared();
    const Size size320 = rich.optimumSize(320, measurer);
    FuzzCheck::that(size320.width >= 0 && size320.height >= 0, "the laid-out size is not negative");
    const Point points[] = {{1, 1}, {size320.width / 2, size320.height / 2}, {319, size320.height - 1}};
    for (const Point point : points) {
        if (auto link = rich.linkAt(point, 320, measurer))
            FuzzCheck::that(link->range.location < text.length(), "a link hit is a link of the text");
    }
    return 0;
}
