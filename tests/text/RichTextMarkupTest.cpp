/*
 * Exercises RichTextMarkup::parse, which turns a small HTML-like markup into a RichText whose
 * plain text, links and attributed runs are checked. Cases cover paragraph replacement text, line
 * breaks and entity decoding, and ignored or malformed tags. They also cover href quoting, link
 * ranges counted in UTF-16 units, and style defaults overridden by tags. Long inputs that never
 * close a tag must come back as literal text. A seeded random mix of fragments requires valid
 * UTF-8 output and in-bounds link ranges.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/text/RichTextMarkup.h"
#include "platform/text/Utf16.h"
#include "platform/UsingPlatform.h"

// Lets gtest print RichTextLink values as "{location+length url}" when a comparison of link
// vectors fails.
void PrintTo(const RichTextLink& link, std::ostream* os) {
    *os << "{" << link.range.location << "+" << link.range.length << " " << link.url << "}";
}

namespace {

// Only paragraphReplacement is set; every other field keeps the RichTextStyle default.
RichTextStyle styleWithReplacement(const std::string& replacement) {
    RichTextStyle style;
    style.paragraphReplacement = replacement;
    return style;
}

TEST(RichTextMarkupTest, VisibleText) {
    // Each row gives markup, the replacement placed between paragraphs, and the expected text.
    // Empty paragraphs add no replacement. Unknown entities and a bare & stay literal, while &#0;
    // and out-of-range or surrogate code points become U+FFFD. A < that opens no tag stays text,
    // as does a tag that never reaches its closing >. Unknown tags and stray closers vanish but
    // keep their content.
    struct Case {
        const char* markup;
        const char* replacement;
        const char* text;
    } cases[] = {
        {"<p>甲</p><p>乙</p>", "", "甲乙"},
        {"<p>甲</p><p>乙</p>", "\n", "甲\n乙"},
        {"<P>甲</P>\n<p>乙</p>", "", "甲\n乙"},  // a newline in the markup stays a line break
        {"甲<p>乙", "\n", "甲\n乙"},
        {"<p></p><p>甲</p><p></p>", "\n", "甲"},
        {"a<br>b<br/>c<BR />d", "", "a\nb\nc\nd"},
        {"&amp;&lt;&gt;&quot;&apos;&nbsp;&#20013;&#x4e2d;", "", "&<>\"'\u00A0中中"},
        {"AT&T &bogus; & &#; &#xZZ; &#0;", "", "AT&T &bogus; & &#; &#xZZ; \uFFFD"},
        {"&#xD800;&#99999999;", "", "\uFFFD\uFFFD"},
        {"<i>斜</i><span class='x'>体</span>", "", "斜体"},
        {"<!-- note -->见<!DOCTYPE html>解", "", "见解"},
        {"a < b > c", "", "a < b > c"},
        {"x<", "", "x<"},
        {"<", "", "<"},
        {"5<6 and 7>3", "", "5<6 and 7>3"},
        {"x<b", "", "x<b"},
        {"</b>stray</a> closers", "", "stray closers"},
        {"<b>bold<u>both</b>plain", "", "boldbothplain"},
        {"<a href='u>text", "", "text"},
        {"<a href=\"u\"", "", "<a href=\"u\""},
        {"<font color=#ff0000 size=20>red</font>", "", "red"},
    };
    for (const auto& c : cases) {
        // Each row is parsed with its own replacement string.
        RichText rich = RichTextMarkup::parse(c.markup, styleWithReplacement(c.replacement));
        EXPECT_EQ(rich.plainText(), c.text) << c.markup;
    }
}

TEST(RichTextMarkupTest, LinksWithEitherQuoteStyleOrNone) {
    // Covers single-quoted, double-quoted and unquoted href values; the unquoted value's &amp; is
    // decoded to &, and an a without href adds no link.
    RichText rich =
        RichTextMarkup::parse("看<a href='http://h/point/12'>考点</a>和<a href=\"http://h/point/13\">另一个</a>，"
                              "<a href=http://h/point/14?a=1&amp;b=2>三</a><a>无链接</a>");
    EXPECT_EQ(rich.plainText(), "看考点和另一个，三无链接");
    std::vector<RichTextLink> expected = {
        {{1, 2}, "http://h/point/12"}, {{4, 3}, "http://h/point/13"}, {{8, 1}, "http://h/point/14?a=1&b=2"}};
    EXPECT_EQ(rich.links(), expected);
    EXPECT_EQ(rich.attributedText().attributesAt(1).link, "http://h/point/12");
    EXPECT_EQ(rich.attributedText().attributesAt(1).underline, true);
    // Index 3 is "和", which lies between the two links.
    EXPECT_FALSE(rich.attributedText().attributesAt(3).link);
    EXPECT_FALSE(rich.attributedText().attributesAt(9).link);
}

TEST(RichTextMarkupTest, ALinkWithoutAnAddressOfItsOwnAddsNoLink) {
    // The inner a has no href, so the outer link alone spans x, y and z: range {0, 3}.
    RichText rich = RichTextMarkup::parse("<a href='u'>x<a>y</a>z</a>");
    EXPECT_EQ(rich.plainText(), "xyz");
    EXPECT_EQ(rich.links(), (std::vector<RichTextLink>{{{0, 3}, "u"}}));
    EXPECT_EQ(rich.attributedText().attributesAt(1).link, "u");  // its text is still inside the outer link
}

TEST(RichTextMarkupTest, MarkupThatNeverClosesItsTagsIsAllText) {
    // Each of these once took time quadratic in its length (see bench/rich_text_bench.cpp).
    for (const std::string unit : {"<a ", "<a href='", "&", "<!", "<!--"}) {
        // Repeating each unit 2000 times never completes a tag, entity or comment, so parse must
        // return the whole input unchanged.
        std::string markup;
        for (int i = 0; i < 2000; ++i) markup += unit;
        EXPECT_EQ(RichTextMarkup::parse(markup).plainText(), markup) << unit;
    }
}

TEST(RichTextMarkupTest, LinkRangesCountUtf16AndSkipParagraphBreaks) {
    // The emoji is 4 UTF-8 bytes but 2 UTF-16 units, so with a newline replacement "链" sits at 3
    // (emoji 0–1, newline 2). The u link covers only "链" and not the breaks. "open" starts at 5
    // after the second newline and runs 4 units to the end.
    RichText rich = RichTextMarkup::parse("<p>\xF0\x9F\x98\x80</p><a href='u'><p>链</p></a><a href='v'>open",
                                          styleWithReplacement("\n"));
    EXPECT_EQ(rich.plainText(), "\xF0\x9F\x98\x80\n链\nopen");
    std::vector<RichTextLink> expected = {{{3, 1}, "u"}, {{5, 4}, "v"}};  // the unclosed link runs to the end
    EXPECT_EQ(rich.links(), expected);
}

TEST(RichTextMarkupTest, StyleAndTagsSetAttributes) {
    // Style fields become the defaults for every character, and tags override font, colour or
    // underline only within their span.
    RichTextStyle style;
    style.font = Font::system(13);
    style.textColor = Color::fromHex(0x333333);
    style.alignment = TextAlignment::Center;
    style.lineSpacing = 7;
    style.linkColor = Color::fromHex(0x0066cc);
    // Per character: a plain, b bold, c bold at 20 points in red, d underlined, e a link, and f
    // carrying invalid colour and size values.
    RichText rich = RichTextMarkup::parse("a<b>b<font color='#FF0000' size='20'>c</font></b><u>d</u><a "
                                          "href='x'>e</a><font color='bad' size='-1'>f</font>",
                                          style);
    const AttributedString& s = rich.attributedText();
    ASSERT_EQ(s.text(), "abcdef");
    for (std::size_t i = 0; i < s.length(); ++i) {
        TextAttributes a = s.attributesAt(i);
        EXPECT_EQ(a.alignment, TextAlignment::Center) << i;
        EXPECT_EQ(a.lineSpacing, 7) << i;
        EXPECT_TRUE(a.font && a.foregroundColor) << i;
    }
    EXPECT_EQ(s.attributesAt(0).font, Font::system(13));
    // Bold keeps the style's 13-point size.
    EXPECT_EQ(s.attributesAt(1).font, Font::boldSystem(13));
    EXPECT_EQ(s.attributesAt(2).font, Font::boldSystem(20));
    EXPECT_EQ(s.attributesAt(2).foregroundColor, Color::fromHex(0xFF0000));
    EXPECT_EQ(s.attributesAt(3).underline, true);
    // After </b> the font returns to the regular style font.
    EXPECT_EQ(s.attributesAt(3).font, Font::system(13));
    // Link text takes the style's linkColor instead of textColor.
    EXPECT_EQ(s.attributesAt(4).foregroundColor, Color::fromHex(0x0066cc));
    EXPECT_EQ(s.attributesAt(5).foregroundColor, Color::fromHex(0x333333));  // bad values ignored
    EXPECT_EQ(s.attributesAt(5).font, Font::system(13));
}

TEST(RichTextMarkupTest, RandomFragmentsNeverCrashAndKeepTextValid) {
    // Fragments include partial tags, entities, stray quotes, a truncated 4-byte UTF-8 sequence, a
    // 0xFF byte and an embedded NUL, so random joins reach malformed markup and invalid UTF-8.
    const std::vector<std::string> fragments = {"<",
                                                ">",
                                                "</",
                                                "/>",
                                                "<p>",
                                                "</p>",
                                                "<a href='",
                                                "<a href=\"",
                                                "'",
                                                "\"",
                                                "http://h/1",
                                                "</a>",
                                                "<b>",
                                                "</b>",
                                                "<font color='#12345",
                                                "size=",
                                                "<u",
                                                "&",
                                                "&amp",
                                                ";",
                                                "&#",
                                                "&#x1F600;",
                                                "中文",
                                                "\xF0\x9F\x98",
                                                "\xFF",
                                                " ",
                                                "\n",
                                                "<br",
                                                "<!--",
                                                "-->",
                                                "=",
                                                "<a",
                                                "text",
                                                std::string("\0", 1)};
    // A fixed seed makes every failing markup reproducible.
    std::mt19937 random(20240531);
    for (int round = 0; round < 3000; ++round) {
        std::string markup;
        // Each round joins 0 to 11 fragments.
        int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) markup += fragments[random() % fragments.size()];
        // Odd rounds use a newline replacement, even rounds an empty one.
        RichText rich = RichTextMarkup::parse(markup, styleWithReplacement(round % 2 ? "\n" : ""));
        const std::string& text = rich.plainText();
        // If sanitizing the text leaves it unchanged, the text holds no invalid UTF-8.
        ASSERT_EQ(Utf16::sanitized(text), text) << markup;
        for (const RichTextLink& link : rich.links())
            ASSERT_LE(link.range.end(), rich.attributedText().length()) << markup;
        // Markup without < or & contains nothing to parse, so the text must equal the sanitized
        // input.
        if (markup.find_first_of("<&") == std::string::npos) {
            ASSERT_EQ(text, Utf16::sanitized(markup)) << markup;
        }
    }
}

}  // namespace
