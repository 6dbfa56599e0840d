#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/text/AttributedString.h"
#include "platform/text/BidiControlLimiter.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf16.h"
#include "platform/UsingPlatform.h"

namespace {

const std::string LRE = "\u202A", RLE = "\u202B", PDF = "\u202C", LRO = "\u202D", RLO = "\u202E";
const std::string LRI = "\u2066", RLI = "\u2067", FSI = "\u2068", PDI = "\u2069";
const std::string kNeutral = "\u206F";

std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

std::string limited(std::string text) {
    BidiControlLimiter::limit(text);
    return text;
}

TEST(BidiControlLimiter, NeutralisesWhatWouldPassTheNestingDepthAndWhatOnlyClosesIt) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"text without controls stays", "שלום 你好 (مرحبا)", "שלום 你好 (مرحبا)"},
        {"unmatched terminators stay", "a" + PDF + PDI + "b", "a" + PDF + PDI + "b"},
        {"62 embeddings of one direction reach level 124 and stay", repeat(LRE, 62) + "a" + repeat(PDF, 62),
         repeat(LRE, 62) + "a" + repeat(PDF, 62)},
        {"the 63rd embedding and the PDF that closes it go", repeat(LRE, 63) + "a" + repeat(PDF, 63),
         repeat(LRE, 62) + kNeutral + "a" + kNeutral + repeat(PDF, 62)},
        {"overrides nest like embeddings", repeat(RLO, 63) + "a" + PDF + LRO,
         repeat(RLO, 62) + kNeutral + "a" + kNeutral + kNeutral},
        // Reckoned from level 1, the first RLE gives 3; each one after it climbs one level.
        {"alternating embeddings are counted by level, not by number", repeat(RLE + LRE, 62) + "a",
         repeat(RLE + LRE, 61) + RLE + kNeutral + "a"},
        {"isolates past the depth and their PDIs go", repeat(RLI, 63) + "a" + repeat(PDI, 64),
         repeat(RLI, 62) + kNeutral + "a" + kNeutral + repeat(PDI, 63)},
        // The library takes such an isolate as valid without pushing it, and its PDI pops below zero.
        {"an isolate while an embedding overflows goes, with its PDI", repeat(LRE, 63) + RLI + "x" + PDI + "y",
         repeat(LRE, 62) + kNeutral + kNeutral + "x" + kNeutral + "y"},
        {"a PDF inside an overflowing isolate goes: without the isolate it would close a kept embedding",
         repeat(LRE, 62) + LRI + PDF + PDI + "a", repeat(LRE, 62) + kNeutral + kNeutral + kNeutral + "a"},
        {"a PDI closes the embeddings that overflowed inside its isolate",
         RLI + repeat(LRE, 63) + PDI + LRE + "a" + PDF,
         RLI + repeat(LRE, 61) + repeat(kNeutral, 2) + PDI + LRE + "a" + PDF},
        {"an FSI counts as the deeper of its two directions", repeat(LRE, 61) + FSI + FSI + "a",
         repeat(LRE, 61) + FSI + kNeutral + "a"},
        {"a paragraph separator starts afresh", repeat(LRE, 63) + "\n" + LRE + "\u2029" + repeat(RLI, 63),
         repeat(LRE, 62) + kNeutral + "\n" + LRE + "\u2029" + repeat(RLI, 62) + kNeutral},
        {"invalid bytes stay as they are", "\xFF" + repeat(LRE, 63) + "\xE2\x80",
         "\xFF" + repeat(LRE, 62) + kNeutral + "\xE2\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(limited(c.text), c.expected);
    }
}

// A paragraph of about 50 KB in the shape of a note that crashed every client showing it: Hebrew,
// Arabic, Chinese and brackets among some 900 embedding and override marks and 650 isolates. Each stretch
// nests embeddings, overrides and isolates, climbs past the nesting depth, opens an isolate at the top
// and closes a few embeddings.
std::string nestedControlsParagraph() {
    const std::string words[] = {"שלום עולם ", "مرحبا بالعالم ", "考试练习题目", "(", ")", "[", "]", "（", "）", "12 ",
                                 "abc "};
    const std::string openers[] = {LRE, RLE, LRO, RLO};
    const std::string isolates[] = {LRI, RLI, FSI};
    std::mt19937 random(20261214);
    auto piece = [&] {
        std::string out;
        for (int i = 4 + static_cast<int>(random() % 4); i > 0; --i) out += words[random() % std::size(words)];
        return out;
    };
    std::string text;
    while (text.size() < 50000) {
        for (int i = 0; i < 40; ++i)
            text += piece() + openers[random() % std::size(openers)] + isolates[random() % std::size(isolates)] +
                    piece() + PDI;
        for (int i = 0; i < 70; ++i) text += piece() + (random() % 2 == 0 ? LRE : LRO);
        text += (random() % 2 == 0 ? RLI : FSI) + "עברית " + piece() + PDI;
        for (int i = static_cast<int>(random() % 10); i > 0; --i) text += PDF + piece();
    }
    return text;
}

TEST(TextLayoutBidiControls, ALongParagraphFullOfNestedControlsInMixedScriptsLaysOut) {
    const std::string text = nestedControlsParagraph();
    ASSERT_NE(limited(text), text) << "the paragraph must pass the nesting depth";
    const std::size_t length = Utf16::length(text);

    const double widths[] = {0, 320, TextLayoutOptions::kUnbounded};
    for (const double width : widths) {
        SCOPED_TRACE(width);
        TextLayoutOptions options;
        options.width = width;
        const TextLayout layout(text, Font::system(15), options);
        EXPECT_GT(layout.lineCount(), 0);
        EXPECT_TRUE(std::isfinite(layout.size().height));
        // What was laid out has the text's offsets: its last character is where the text's is.
        EXPECT_TRUE(layout.characterRect(length - 1));
        EXPECT_FALSE(layout.characterRect(length));
    }

    AttributedString attributed(text);
    attributed.addForegroundColor({length / 3, length / 3}, Color::rgb(200, 0, 0));
    attributed.addLink({length / 2, 40}, "https://example.com/");
    TextLayoutOptions options;
    options.width = 320;
    const TextLayout layout(attributed, options);
    EXPECT_GT(layout.lineCount(), 0);
    EXPECT_TRUE(layout.characterRect(length - 1));
}

TEST(TextLayoutBidiControls, AnIsolateAfterAnOverflowingEmbeddingLaysOut) {
    // Crashed the library's bidi code before: the PDI takes its isolate level below zero, and the bracket
    // after it is paired there.
    const std::string text = "ש" + repeat(LRE, 63) + RLI + "x" + PDI + "(y)";
    for (const TextTruncation truncation : {TextTruncation::None, TextTruncation::Tail}) {
        TextLayoutOptions options;
        options.width = 20;
        options.numberOfLines = 2;
        options.truncation = truncation;
        EXPECT_EQ(TextLayout(text, Font::system(15), options).lineCount(), 2);
    }
}

}  // namespace
