// Any bytes as a text laid out by the app's own text engine, as a note or a question from the service
// reaches it: plain and wrapped, and attributed and cut to two lines. Layout and hit-testing answer, and
// the laid-out text keeps the text's offsets. Directional controls are limited per paragraph by what
// comes before them only, and limiting twice changes nothing more.

#include <cmath>
#include <string>

#include "platform/text/AttributedString.h"
#include "platform/text/BidiControlLimiter.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf16.h"
#include "tests/fuzz/FuzzCheck.h"
#include "platform/UsingPlatform.h"

namespace {

std::string limited(std::string text) {
    BidiControlLimiter::limit(text);
    return text;
}

void checkLimiting(const std::string& text) {
    const std::string whole = limited(text);
    FuzzCheck::that(whole.size() == text.size(), "limiting keeps the byte length");
    FuzzCheck::that(limited(whole) == whole, "limited text stays as it is");
    std::size_t cut = 0;
    while (cut < text.size() / 2) Utf16::decode(text, cut);
    FuzzCheck::that(whole.compare(0, cut, limited(text.substr(0, cut))) == 0,
                    "a character stays or goes by the text before it");
    const std::size_t line = text.find('\n');
    if (line != std::string::npos)
        FuzzCheck::that(whole.compare(line + 1, std::string::npos, limited(text.substr(line + 1))) == 0,
                        "a paragraph is limited as if alone");
}

void checkLayout(const TextLayout& layout, std::size_t length) {
    const Size size = layout.size();
    FuzzCheck::that(std::isfinite(size.width) && std::isfinite(size.height) && size.width >= 0 && size.height >= 0,
                    "the laid-out size is finite and not negative");
    std::size_t previous = 0;
    for (const TextLayout::Line& line : layout.lines()) {
        FuzzCheck::that(line.index >= previous && line.index <= length, "lines start in order within the text");
        previous = line.index;
    }
    const Point points[] = {{1, 1}, {size.width / 2, size.height / 2}, {size.width - 1, size.height - 1}};
    for (const Point point : points) {
        if (auto index = layout.characterIndexAt(point))
            FuzzCheck::that(*index < length, "a hit is a character of the text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string input(FuzzCheck::bytes(data, size));
    checkLimiting(input);

    // Laying out is the costly part. Half a kilobyte holds more than the nesting depth's worth of controls
    // (the text that crashed the library's bidi code before is 201 bytes).
    std::size_t end = 0;
    while (end < input.size() && end < 512) Utf16::decode(input, end);
    const std::string text = input.substr(0, end);
    const std::size_t length = Utf16::length(text);

    TextLayoutOptions wrapped;
    wrapped.width = 320;
    const TextLayout plain(text, Font::system(15), wrapped);
    checkLayout(plain, length);
    if (length > 0)
        FuzzCheck::that(plain.characterRect(length - 1).has_value(), "the laid-out text has the text's UTF-16 length");

    AttributedString attributed(text);
    attributed.addForegroundColor({length / 4, length / 2}, Color::rgb(200, 0, 0));
    attributed.addFont({length / 2, length}, Font::system(20));
    TextLayoutOptions cut;
    cut.width = 120;
    cut.numberOfLines = 2;
    cut.truncation = TextTruncation::Middle;
    checkLayout(TextLayout(attributed, cut), attributed.length());
    return 0;
}
