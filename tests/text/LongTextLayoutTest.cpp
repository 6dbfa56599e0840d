// A long text laid out paragraph by paragraph measures as one layout of the whole text, and a change
// re-lays only the paragraphs from the first one it touches.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/LongTextLayout.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf16.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kWidth = 120;
const Font kFont = Font::system(16);

std::string chars(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += i % 5 == 4 ? "，" : "记";
    return text;
}

TEST(LongTextLayoutTest, MeasuresAsOneLayoutOfTheWholeText) {
    const std::string texts[] = {
        "",
        "记",
        "记\n",
        "\n",
        "\n\n",
        "记\n\n记",
        "a\r\nb",
        "a\r\n",
        chars(40),
        chars(7) + "\n" + chars(30) + "\n\n" + chars(3),
        "word wrapped at its spaces\nand beyond the basic plane 😀",
    };
    TextLayoutOptions options;
    options.width = kWidth;
    for (const std::string& text : texts) {
        LongTextLayout layout;
        layout.update(text, kFont, kWidth, TextAlignment::Left);
        const TextLayout whole(text, kFont, options);
        EXPECT_NEAR(layout.size().width, whole.size().width, 1e-6) << text;
        EXPECT_NEAR(layout.size().height, whole.size().height, 1e-6) << text;
        // The caret's place: the last character, or the empty line after a closing break.
        const std::size_t length = Utf16::length(text);
        if (text.empty() || text.back() == '\n') {
            EXPECT_FALSE(layout.lastCharacterRect()) << text;
            const double lastLine = TextLayout(" ", kFont).size().height;
            EXPECT_NEAR(layout.lastParagraphTop(), text.empty() ? 0 : whole.size().height - lastLine, 1e-6) << text;
        } else {
            const std::size_t last = length - (text.ends_with("😀") ? 2 : 1);
            ASSERT_TRUE(layout.lastCharacterRect()) << text;
            EXPECT_EQ(*layout.lastCharacterRect(), *whole.characterRect(last)) << text;
        }
    }
}

TEST(LongTextLayoutTest, AChangeReLaysOnlyFromTheFirstParagraphItTouches) {
    const std::string note = chars(30) + "\n" + chars(50) + "\n" + chars(20);
    LongTextLayout layout;
    const auto laidOutBy = [&](const std::string& text, const Font& font, double width, TextAlignment alignment) {
        const std::size_t before = layout.paragraphsLaidOut();
        layout.update(text, font, width, alignment);
        return layout.paragraphsLaidOut() - before;
    };
    EXPECT_EQ(laidOutBy(note, kFont, kWidth, TextAlignment::Left), 3u);
    const struct {
        const char* change;
        std::string text;
        Font font;
        double width;
        TextAlignment alignment;
        std::size_t laidOut;
    } steps[] = {
        {"nothing", note, kFont, kWidth, TextAlignment::Left, 0},
        {"a key at the end", note + "记", kFont, kWidth, TextAlignment::Left, 1},
        {"a line break at the end", note + "记\n", kFont, kWidth, TextAlignment::Left, 1},
        {"the break taken back", note + "记", kFont, kWidth, TextAlignment::Left, 0},
        {"a paste of two paragraphs", note + "记" + chars(9) + "\n" + chars(9), kFont, kWidth, TextAlignment::Left, 2},
        {"a change in the first paragraph", "新" + note, kFont, kWidth, TextAlignment::Left, 3},
        {"the width", "新" + note, kFont, 200, TextAlignment::Left, 3},
        {"the font", "新" + note, Font::system(12), 200, TextAlignment::Left, 3},
        {"the alignment", "新" + note, Font::system(12), 200, TextAlignment::Center, 3},
    };
    for (const auto& step : steps)
        EXPECT_EQ(laidOutBy(step.text, step.font, step.width, step.alignment), step.laidOut) << step.change;

    // What was kept measures as a fresh layout does.
    LongTextLayout fresh;
    fresh.update(note + "记", kFont, kWidth, TextAlignment::Left);
    layout.update(note, kFont, kWidth, TextAlignment::Left);
    layout.update(note + "记", kFont, kWidth, TextAlignment::Left);
    EXPECT_EQ(layout.size(), fresh.size());
    EXPECT_EQ(layout.lastCharacterRect(), fresh.lastCharacterRect());
}

}  // namespace
