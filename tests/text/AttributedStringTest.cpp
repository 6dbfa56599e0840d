/*
 * Tests AttributedString's attribute runs, whose offsets and lengths count UTF-16 code units: the
 * emoji takes two and each CJK character one. The cases cover attributesAt and the run range it
 * reports, clipping of ranges that reach past the end, overlapping attributes, append and
 * equality, replacement of invalid UTF-8, withDefaults and substring.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/text/AttributedString.h"
#include "platform/UsingPlatform.h"

namespace {

// Four bytes in UTF-8 but two code units in offsets, which keeps byte and unit offsets apart in
// these tests.
const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

TEST(AttributedStringTest, AttributesApplyOverUtf16RangesWithEmojiAndCjk) {
    AttributedString s(kGrin + "中文");
    // Two units for the emoji plus one each for 中 and 文 give 4.
    ASSERT_EQ(s.length(), 4u);
    s.addForegroundColor({0, 2}, Color::rgb(255, 0, 0));
    s.addFont({2, 1}, Font::system(20));

    TextRange range;
    // Offset 1 is the emoji's second unit, yet it is still inside the red run {0, 2}.
    EXPECT_EQ(s.attributesAt(1, &range).foregroundColor, Color::rgb(255, 0, 0));
    EXPECT_EQ(range, (TextRange{0, 2}));
    TextAttributes middle = s.attributesAt(2, &range);
    EXPECT_FALSE(middle.foregroundColor);
    EXPECT_EQ(middle.font, Font::system(20));
    EXPECT_EQ(range, (TextRange{2, 1}));
    // Offset 3 (文) has nothing set.
    EXPECT_EQ(s.attributesAt(3), TextAttributes{});
    // At the end, offset 4, the attributes are empty and the reported range is the empty {4, 0}.
    EXPECT_EQ(s.attributesAt(4, &range), TextAttributes{});
    EXPECT_EQ(range, (TextRange{4, 0}));
}

TEST(AttributedStringTest, RangesPastTheEndAreClippedNeverACrash) {
    AttributedString s("abcd");
    // {2, 100} clips to {2, 2}, and alignment {1, SIZE_MAX} clips to {1, 3}. {10, 5} and the link
    // that starts near SIZE_MAX lie wholly past the end, so they add nothing; start plus length
    // there would wrap round.
    s.addLineSpacing({2, 100}, 7);
    s.addUnderline({10, 5});
    s.addLink({SIZE_MAX - 1, 5}, "http://x");
    s.addAlignment({1, SIZE_MAX}, TextAlignment::Center);

    // The runs cover the whole text, the unattributed {0, 1} included. Alignment splits off 1, and
    // line spacing joins it from 2.
    ASSERT_EQ(s.runs().size(), 3u);
    EXPECT_EQ(s.runs()[0].range, (TextRange{0, 1}));
    EXPECT_EQ(s.runs()[1].range, (TextRange{1, 1}));
    EXPECT_EQ(s.runs()[2].range, (TextRange{2, 2}));
    EXPECT_EQ(s.runs()[2].attributes.lineSpacing, 7);
    EXPECT_EQ(s.runs()[2].attributes.alignment, TextAlignment::Center);
    EXPECT_FALSE(s.runs()[2].attributes.link);

    AttributedString empty;
    empty.addFont({0, 3}, Font::system(9));
    // On an empty string every range clips to nothing, so no run exists.
    EXPECT_TRUE(empty.runs().empty());
    EXPECT_EQ(empty.attributesAt(0), TextAttributes{});
}

TEST(AttributedStringTest, OverlappingAttributesKeepEachOther) {
    AttributedString s("abcdef");
    s.addFont({0, 4}, Font::system(12));
    s.addForegroundColor({2, 4}, Color::white());
    EXPECT_EQ(s.attributesAt(1), (TextAttributes{.font = Font::system(12)}));
    EXPECT_EQ(s.attributesAt(3), (TextAttributes{.font = Font::system(12), .foregroundColor = Color::white()}));
    EXPECT_EQ(s.attributesAt(5), (TextAttributes{.foregroundColor = Color::white()}));
}

TEST(AttributedStringTest, AppendShiftsRangesAndEqualityIgnoresHowRunsWereBuilt) {
    TextAttributes red{.foregroundColor = Color::rgb(255, 0, 0)};
    // Three pieces: the emoji and 中 both red, then b with no attributes.
    AttributedString built(kGrin, red);
    built.append("中", red);
    built.append(AttributedString("b"));
    EXPECT_EQ(built.length(), 4u);
    EXPECT_EQ(built.text(), kGrin + "中b");

    AttributedString direct(kGrin + "中b");
    direct.addForegroundColor({0, 3}, Color::rgb(255, 0, 0));
    EXPECT_EQ(built, direct);
    // The two red pieces merge into one run {0, 3}, so only b's run follows.
    EXPECT_EQ(built.runs().size(), 2u);

    direct.addUnderline({3, 1});
    EXPECT_NE(built, direct);
    EXPECT_NE(AttributedString("a"), AttributedString("b"));
}

TEST(AttributedStringTest, InvalidUtf8IsReplacedSoOffsetsStayConsistent) {
    // A lone 0xFF is not UTF-8. The literal is split so that the hex escape does not swallow the
    // b.
    AttributedString s("a\xFF"
                       "b");
    // The bad byte becomes U+FFFD, one UTF-16 unit, which gives a length of 3.
    EXPECT_EQ(s.text(), "a\xEF\xBF\xBD"
                        "b");
    EXPECT_EQ(s.length(), 3u);
}

TEST(AttributedStringTest, WithDefaultsFillsOnlyUnsetAttributes) {
    AttributedString s("ab");
    s.addFont({0, 1}, Font::boldSystem(20));
    // Offset 0 keeps its bold 20 font, and only unset attributes take the defaults.
    AttributedString filled = s.withDefaults({.font = Font::system(15), .foregroundColor = Color::black()});
    EXPECT_EQ(filled.attributesAt(0).font, Font::boldSystem(20));
    EXPECT_EQ(filled.attributesAt(1).font, Font::system(15));
    EXPECT_EQ(filled.attributesAt(0).foregroundColor, Color::black());
    EXPECT_EQ(filled.attributesAt(1).foregroundColor, Color::black());
}

TEST(AttributedStringTest, SubstringKeepsAttributesAndClips) {
    AttributedString s("ab" + kGrin + "c");
    s.addUnderline({1, 3});
    // {1, 10} clips to the end, leaving b, the emoji and c in 4 units. Underline {1, 3} covered b
    // and the emoji, which are now offsets 0–2, so offset 3 (c) has none.
    AttributedString sub = s.substring({1, 10});
    EXPECT_EQ(sub.text(), "b" + kGrin + "c");
    EXPECT_EQ(sub.length(), 4u);
    EXPECT_EQ(sub.attributesAt(2).underline, true);
    EXPECT_FALSE(sub.attributesAt(3).underline);
    // A start past the length gives an empty substring.
    EXPECT_TRUE(s.substring({9, 1}).empty());
}

}  // namespace
