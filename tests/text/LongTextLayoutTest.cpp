// A long text laid out in pieces measures and breaks its lines as one layout of the whole text, however
// it got there; a change lays out again only what it moves: a key at the end of a long paragraph its last
// lines, and nothing of the paragraphs after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/LongTextLayout.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf16.h"
#include "platform/UsingPlatform.h"
#include "tests/support/text/FreshLayoutDifference.h"
#include "tests/support/text/LongTextLayoutTestApi.h"

namespace {

// Narrow width for the Latin and short cases. kNoteWidth is the width edits use by default.
constexpr double kWidth = 120;
constexpr double kNoteWidth = 300;
const Font kFont = Font::system(16);

std::string chars(int n) {
    std::string text;
    // Four 记 and then a full-width comma, repeating: chars(7) is 记记记记，记记.
    for (int i = 0; i < n; ++i) text += i % 5 == 4 ? "，" : "记";
    return text;
}

// `n` characters cycled from `sample`.
std::string cycled(std::u32string_view sample, int n) {
    std::string text;
    // The index wraps round the sample by code point, so n counts characters, not bytes.
    for (int i = 0; i < n; ++i) Utf16::appendUtf8(text, sample[static_cast<std::size_t>(i) % sample.size()]);
    return text;
}

// Chinese prose with its punctuation and no spaces, as a note is written.
std::string chinese(int n) {
    return cycled(
        U"企业应当以权责发生制为基础进行会计确认、计量和报告。会计主体，持续经营，会计分期，货币计量是会计基本假设！",
        n);
}

std::string latin(int n) {
    return cycled(U"lorem ipsum dolor sit amet, consectetur adipiscing elit; sed do eiusmod tempor incididunt ut "
                  U"labore et dolore magna aliqua. ",
                  n);
}

std::string hebrew(int n) { return cycled(U"שלום עולם זהו טקסט ארוך בעברית, ", n); }

std::string mixed(int n) { return cycled(U"Pango 布局 mixed 文本 with words 和汉字混排，numbers 2024 年。", n); }

// The text's lines as one layout of all of it lays them out.
std::vector<LongTextLayoutTestApi::Line> wholeLines(const std::string& text, double width, TextAlignment alignment,
                                                    const Font& font = kFont) {
    TextLayoutOptions options;
    options.width = width;
    options.alignment = alignment;
    std::vector<LongTextLayoutTestApi::Line> out;
    // Copies each line's start offset, left, top, height and width into the test API's line shape
    // so the two can be compared field by field.
    for (const TextLayout::Line& line : TextLayout(text, font, options).lines())
        out.push_back(LongTextLayoutTestApi::Line{line.start, line.left, line.top, line.height, line.width});
    return out;
}

void expectLaidOutAsAWhole(const LongTextLayout& layout, const std::string& text, double width, TextAlignment alignment,
                           const std::string& name, const Font& font = kFont) {
    const auto lines = LongTextLayoutTestApi::lines(layout);
    const auto whole = wholeLines(text, width, alignment, font);
    // The count and then each start are asserted, ending the check at the first different break.
    // Once the breaks differ, every later line would differ too.
    ASSERT_EQ(lines.size(), whole.size()) << name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].start, whole[i].start) << name << ", line " << i;
        EXPECT_DOUBLE_EQ(lines[i].left, whole[i].left) << name << ", line " << i;
        EXPECT_DOUBLE_EQ(lines[i].top, whole[i].top) << name << ", line " << i;
        EXPECT_DOUBLE_EQ(lines[i].height, whole[i].height) << name << ", line " << i;
        EXPECT_DOUBLE_EQ(lines[i].width, whole[i].width) << name << ", line " << i;
    }
    // Beyond the lines, size, last character rect and last paragraph top must equal those of a
    // LongTextLayout given the text in one update.
    LongTextLayout fresh;
    fresh.update(text, font, width, alignment);
    EXPECT_EQ(layout.size(), fresh.size()) << name;
    EXPECT_EQ(layout.lastCharacterRect(), fresh.lastCharacterRect()) << name;
    EXPECT_DOUBLE_EQ(layout.lastParagraphTop(), fresh.lastParagraphTop()) << name;
}

// Where line `line` of `text` starts, laid out whole.
std::size_t lineStart(const std::string& text, double width, std::size_t line) {
    // Throws std::out_of_range when the text has fewer lines than asked for.
    return wholeLines(text, width, TextAlignment::Left).at(line).start;
}

// Take the text by value, so the originals stay unchanged for the other cases.
std::string erased(std::string text, std::size_t at, std::size_t length) { return text.erase(at, length); }
std::string inserted(std::string text, std::size_t at, const std::string& what) { return text.insert(at, what); }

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
        "a\rb",
        chars(40),
        chars(7) + "\n" + chars(30) + "\n\n" + chars(3),
        "word wrapped at its spaces\nand beyond the basic plane 😀",
    };
    TextLayoutOptions options;
    options.width = kWidth;
    for (const std::string& text : texts) {
        LongTextLayout layout;
        layout.update(text, kFont, kWidth, TextAlignment::Left);
        expectLaidOutAsAWhole(layout, text, kWidth, TextAlignment::Left, text);
        const TextLayout whole(text, kFont, options);
        EXPECT_NEAR(layout.size().width, whole.size().width, 1e-6) << text;
        EXPECT_NEAR(layout.size().height, whole.size().height, 1e-6) << text;
        // The caret's place: the last character, or the empty line after a closing break.
        const std::size_t length = Utf16::length(text);
        // A text that ends in a break has no last character rect. The caret's empty line then
        // starts at the whole height less one line, measured here by laying out a single space.
        if (text.empty() || text.back() == '\n') {
            EXPECT_FALSE(layout.lastCharacterRect()) << text;
            const double lastLine = TextLayout(" ", kFont).size().height;
            EXPECT_NEAR(layout.lastParagraphTop(), text.empty() ? 0 : whole.size().height - lastLine, 1e-6) << text;
        } else {
            // The emoji is two UTF-16 units, so its rect is at length − 2.
            const std::size_t last = length - (text.ends_with("😀") ? 2 : 1);
            ASSERT_TRUE(layout.lastCharacterRect()) << text;
            EXPECT_EQ(*layout.lastCharacterRect(), *whole.characterRect(last)) << text;
        }
    }
}

TEST(LongTextLayoutTest, AnEditLaysOutAsOneLayoutOfTheNewTextDoes) {
    const std::string note = chinese(6000);  // one paragraph, as a long note is pasted
    // Byte offset of UTF-16 unit 3000, so edits at middle land between whole characters.
    const std::size_t middle = Utf16::byteOffset(note, 3000);
    const std::string words = latin(3000);
    const std::string word(5000, 'x');  // longer than many lines: broken between its letters
    const std::string blend = mixed(3000);
    // A word at a line's start cut to one letter goes up to the line before.
    const std::size_t lineTen = lineStart(words, kWidth, 10);
    const std::size_t wordEnd = words.find(' ', lineTen);
    const std::string pulledUp = erased(words, lineTen + 1, wordEnd - lineTen - 1);
    const auto pulledUpStarts = wholeLines(pulledUp, kWidth, TextAlignment::Left);
    // No line may start at lineTen any more.
    ASSERT_TRUE(std::none_of(pulledUpStarts.begin(), pulledUpStarts.end(), [&](const auto& line) {
        return line.start == lineTen;
    })) << "the shortened word left its line";

    const struct {
        const char* edit;
        std::string before;
        std::string after;
        double width = kNoteWidth;
        TextAlignment alignment = TextAlignment::Left;
    } edits[] = {
        {"a key at the end of a long paragraph", note, note + "记"},
        {"a key deleted at the end", note, erased(note, note.size() - 3, 3)},
        {"a key in the middle", note, inserted(note, middle, "记")},
        {"a key deleted in the middle", note, erased(note, middle, 3)},
        {"a key at the start", note, "记" + note},
        {"a paste in the middle", note, inserted(note, middle, chinese(700))},
        {"a line break in the middle", note, inserted(note, middle, "\n")},
        {"a line break at the end", note, note + "\n"},
        {"the paragraphs joined", inserted(note, middle, "\n"), note},
        {"the closing break taken back", note + "\n", note},
        {"a word in the middle", words, inserted(words, words.size() / 2, "inserted "), kWidth},
        {"a word deleted, pulling the next up", words, pulledUp, kWidth},
        {"a word at the end", words, words + "more", kWidth},
        {"justified, a word in the middle", words, inserted(words, words.size() / 2, "inserted "), kWidth,
         TextAlignment::Justified},
        {"justified, a word at the end", words, words + " more words", kWidth, TextAlignment::Justified},
        {"centred, a word in the middle", words, inserted(words, words.size() / 3, "in "), kWidth,
         TextAlignment::Center},
        {"a long word, a letter at the end", word, word + "y", kWidth},
        {"a long word, a letter in the middle", word, inserted(word, 2500, "y"), kWidth},
        {"after short words, a long word typed", "short words then " + word, "short words then " + word + "xx", kWidth},
        {"mixed Latin and Chinese, in the middle", blend, inserted(blend, blend.size() / 2, "abc 汉字"), kWidth},
        {"mixed Latin and Chinese, at the end", blend, blend + "end 结尾", kWidth},
        {"right to left words, at the end", words + "שלום עולם " + words, words + "שלום עולם " + words + "x", kWidth},
        {"right to left words, the last deleted", "שלום " + words, words, kWidth},
        {"right to left lines, a key among them", latin(600) + hebrew(600) + latin(600),
         inserted(latin(600) + hebrew(600) + latin(600), 600 + Utf16::byteOffset(hebrew(600), 300), "א"), kWidth},
        {"an empty paragraph typed into", "first\n\n" + note, "first\nx\n" + note},
        {"an empty paragraph made", "first\n" + note, "first\n\n" + note},
        {"an invalid byte typed", note, note + "\xFF"},
        {"a character cut short at the end", note, note.substr(0, note.size() - 1)},
        {"everything deleted", note, ""},
        {"everything new", "", note},
        {"short paragraphs, a key in one", chars(300) + "\n" + chars(30) + "\n" + chars(300),
         chars(300) + "\n" + chars(31) + "\n" + chars(300), kWidth},
    };
    // Lays out the before text, then updates to the after text, which must match a whole layout of
    // after.
    for (const auto& edit : edits) {
        LongTextLayout layout;
        layout.update(edit.before, kFont, edit.width, edit.alignment);
        layout.update(edit.after, kFont, edit.width, edit.alignment);
        expectLaidOutAsAWhole(layout, edit.after, edit.width, edit.alignment, edit.edit);
    }
}

// Edits after which the layout once differed from a fresh one: reported, and found by the relayout fuzz
// target (tests/fuzz/long_text_relayout.cpp).
TEST(LongTextLayoutTest, EditsThatOnceLaidOutOtherwiseEqualAFreshLayout) {
    std::string accented = latin(521);  // Latin words with a combining accent after a word near the end
    // rfind finds the last space at or before byte 480. The combining acute (CC 81) goes in front
    // of it, on that word's last letter.
    accented.insert(accented.rfind(' ', 480), "\xCC\x81");
    // Two invalid bytes and 840 spaces come before the Chinese.
    const std::string spacesBetween = "\xFF\xFF" + std::string(840, ' ') + chinese(312);
    const std::string quoted = "\xE2\x80\x9C" + latin(300) + chinese(300);  // an opening quote far back
    const std::string latinThenChinese = latin(300) + chinese(400);
    std::string directionMarks;
    for (int i = 0; i < 6; ++i) directionMarks += "\u200F\u202B\u202C\u2067\u2069\u200E";
    std::string emoji = "企";  // the paragraph's one character of a script of its own, far back
    // Each round adds emoji with a skin tone, a ZWJ family, flags, a variation selector, a keycap
    // and a ZWJ flag.
    for (int i = 0; i < 30; ++i)
        emoji += "😀👍🏽👨‍👩‍👧‍👦🇨🇳🇺🇸❤️1️⃣🏳️‍🌈";
    const struct {
        const char* edit;
        std::string before;
        std::string after;
        double width;
        double fontSize;
        TextAlignment alignment = TextAlignment::Left;
    } edits[] = {
        {"a paragraph made before one whose line starts with a combining mark", "x" + accented, "x\n" + accented, 300,
         16},
        {"a key typed inside a paragraph laid out in blocks", latin(566), inserted(latin(566), 40, "会"), 300, 12},
        {"a closing quote typed long after its opening one", quoted, quoted + "\xE2\x80\x9D", 300, 16},
        {"Chinese punctuation typed after Chinese that follows Latin", latinThenChinese, latinThenChinese + "，", 300,
         16},
        {"an emoji typed after Chinese that follows Latin", latinThenChinese, latinThenChinese + "😀", 300, 16},
        {"a lone carriage return typed at the end", chinese(600), chinese(600) + "\r", 300, 16},
        {"an invalid byte typed after emoji long after a Chinese character", emoji, emoji + "\xFF", 120, 12},
        {"direction marks deleted, the lines before them laid out under them kept",
         "\xFF\xFF\xFF\xFF\x03\x9D\x9D\x9D\x9D\x9D\x9D\x9D\x9D\xA5\xE6" + directionMarks,
         "\xFF\xFF\xFF\xFF\x03\x9D\x81\xA9\u200E", 37.5, 16, TextAlignment::Right},
        {"a paste before spaces that a cut block ends in", spacesBetween,
         "“会计主体”（持续经营）《会计法》「会计分期」，货币计量！企业应当以权责发生制为" + spacesBetween, 37.5, 9.5},
    };
    for (const auto& edit : edits) {
        const Font font = Font::system(edit.fontSize);
        LongTextLayout layout;
        layout.update(edit.before, font, edit.width, edit.alignment);
        layout.update(edit.after, font, edit.width, edit.alignment);
        // An empty description means no difference from a fresh layout.
        EXPECT_EQ(freshLayoutDifference(layout, edit.after, font, edit.width, edit.alignment), "") << edit.edit;
    }
}

TEST(LongTextLayoutTest, AKeyAtTheEndOfALongParagraphLaysOutItsLastLines) {
    std::string note = chinese(20000);
    LongTextLayout layout;
    layout.update(note, kFont, kNoteWidth, TextAlignment::Left);
    // More than 500 lines, so laying out the whole paragraph again would show in the counts.
    ASSERT_GT(LongTextLayoutTestApi::lines(layout).size(), 500u);
    for (const std::string& key : {"记", "，", "1", " ", "记"}) {
        // Made before each update, so its counts cover that update alone.
        LongTextLayoutTestApi::LaidOut laidOut(layout);
        note += key;
        layout.update(note, kFont, kNoteWidth, TextAlignment::Left);
        EXPECT_EQ(laidOut.layouts(), 1u) << key;
        // The line before the key's (the key may pull a word up onto it), the key's and one it starts,
        // laid out from a whole line and 64 bytes before them (two lines of this note).
        EXPECT_LE(laidOut.lines(), 6u) << key;
    }
    LongTextLayoutTestApi::LaidOut deleted(layout);
    // Three bytes are exactly the last key, 记, in UTF-8.
    note.erase(note.size() - 3);
    layout.update(note, kFont, kNoteWidth, TextAlignment::Left);
    EXPECT_EQ(deleted.layouts(), 1u);
    EXPECT_LE(deleted.lines(), 5u);
    expectLaidOutAsAWhole(layout, note, kNoteWidth, TextAlignment::Left, "after the keys");
}

TEST(LongTextLayoutTest, AChangeLaysOutNothingOfTheParagraphsAfterIt) {
    // Three paragraphs: a long Latin one and two short Chinese ones.
    const std::string first = latin(2000), second = chars(50), third = chars(20);
    const std::string note = first + "\n" + second + "\n" + third;
    LongTextLayout layout;
    const auto laidOutBy = [&](const std::string& text, const Font& font, double width, TextAlignment alignment) {
        LongTextLayoutTestApi::LaidOut laidOut(layout);
        layout.update(text, font, width, alignment);
        return laidOut.layouts();
    };
    // A fresh layout lays out all three paragraphs.
    EXPECT_EQ(laidOutBy(note, kFont, kWidth, TextAlignment::Left), 3u);
    // A letter for another in the first paragraph's middle: the layout from the line before it stops at
    // the first line start that agrees with the old layout.
    std::string changed = note;
    const std::size_t letter = note.find_first_of("abcdefghijklmnopqrstuvwxyz", first.size() / 2);
    // Any letter except a becomes a, and a becomes e, so the text always changes.
    changed[letter] = note[letter] == 'a' ? 'e' : 'a';
    // Appends to the third paragraph and adds a fourth. Inserting 新 before them makes five, which
    // is why a change of width, font or alignment lays out 5.
    const std::string pasted = note + "记" + chars(9) + "\n" + chars(9);
    const struct {
        const char* change;
        std::string text;
        Font font;
        double width;
        TextAlignment alignment;
        std::size_t layouts;
    } steps[] = {
        {"nothing", note, kFont, kWidth, TextAlignment::Left, 0},
        {"a letter in the first paragraph", changed, kFont, kWidth, TextAlignment::Left, 1},
        {"the letter back", note, kFont, kWidth, TextAlignment::Left, 1},
        {"a key at the end", note + "记", kFont, kWidth, TextAlignment::Left, 1},
        {"a line break at the end", note + "记\n", kFont, kWidth, TextAlignment::Left, 0},
        {"the break taken back", note + "记", kFont, kWidth, TextAlignment::Left, 0},
        {"a paste of two paragraphs", pasted, kFont, kWidth, TextAlignment::Left, 2},
        {"a paragraph before the others", "新\n" + pasted, kFont, kWidth, TextAlignment::Left, 1},
        {"the width", "新\n" + pasted, kFont, 200, TextAlignment::Left, 5},
        {"the font", "新\n" + pasted, Font::system(12), 200, TextAlignment::Left, 5},
        {"the alignment", "新\n" + pasted, Font::system(12), 200, TextAlignment::Center, 5},
    };
    for (const auto& step : steps) {
        // Each step updates from the state the step before left.
        EXPECT_EQ(laidOutBy(step.text, step.font, step.width, step.alignment), step.layouts) << step.change;
        expectLaidOutAsAWhole(layout, step.text, step.width, step.alignment, step.change, step.font);
    }
}

}  // namespace
