// A long text's layout after edits of every kind, anywhere in texts of every kind, equals a layout of the
// new text made from nothing: the input picks the text, the width, the font and the alignment, then edits
// (inserts, deletions, replacements, pastes, keys typed one by one, resizes) at the start, the end, line
// and paragraph starts, and any byte, inside characters and graphemes too; after each the layout is
// compared with a fresh one. Each input lays a text out many times over: the test command's check gives it
// a fifth of the inputs; a long run is `scripts/fuzz.sh long_text_relayout SECONDS`.
// check-share: 5

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text/LongTextLayout.h"
#include "platform/text/Utf16.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/text/FreshLayoutDifference.h"
#include "tests/support/text/LongTextLayoutTestApi.h"
#include "platform/UsingPlatform.h"

namespace {

// Stretches of text as the app is given them.
constexpr std::array<std::string_view, 28> kPieces = {
    "企业应当以权责发生制为基础进行会计确认、计量和报告。",
    "“会计主体”（持续经营）《会计法》「会计分期」，货币计量！",
    "lorem ipsum dolor sit amet, consectetur adipiscing elit; ",
    "https://example.com/a/very/long/path/with-segments/and/more?query=value&other=1 ",
    "supercalifragilisticexpialidociousantidisestablishmentarianism",
    "Pango 布局 mixed 文本 with words 和汉字混排，numbers 2024 年。",
    "1,234,567.89 (2024) [x] {y} <z> \"quoted\" 'single' ",
    "😀👍🏽👨‍👩‍👧‍👦🇨🇳🇺🇸❤️1️⃣🏳️‍🌈",
    "e\xCC\x81 a\xCC\x81\xCC\x82\xCC\x83 x\xE2\x83\x9D \xCC\x81",
    "\r\n",
    "\r",
    "\n",
    "\t",
    "\n\n",
    "ภาษาไทยเป็นภาษาที่ไม่มีการเว้นวรรค",
    "שלום עולם זהו טקסט",
    "مرحبا بالعالم ",
    "\xE2\x80\x8F\xE2\x80\xAB\xE2\x80\xAC\xE2\x81\xA7\xE2\x81\xA9\xE2\x80\x8E",
    "\xFF",
    "\xC3",
    "\xED\xA0\x80",
    "                                        ",
    "«guillemets» ‘quotes’ “more” ",
    "日本語のテキスト、カタカナ。한국어 텍스트 ",
    "\xE2\x80\xA8\xE2\x80\xA9",
    "记记记记记记记记记记记记记记记记记记记记记记记记记记记记记记",
    "a",
    "记",
};

class Input {
public:
    Input(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    unsigned byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::size_t number(std::size_t below) { return below == 0 ? 0 : (byte() << 8 | byte()) % below; }

    // A stretch of text: pieces repeated, or bytes of the input itself.
    std::string text(std::size_t most) {
        std::string out;
        const unsigned count = 1 + byte() % 6;
        for (unsigned i = 0; i < count && out.size() < most; ++i) {
            const unsigned kind = byte();
            if (kind % 8 == 7) {
                const std::size_t length = byte() % 24;
                for (std::size_t j = 0; j < length && !empty(); ++j) out += static_cast<char>(byte());
                continue;
            }
            const std::string_view piece = kPieces[kind % kPieces.size()];
            const unsigned repeats = 1 + (byte() % 4 == 0 ? byte() % 30 : byte() % 3);
            for (unsigned j = 0; j < repeats && out.size() < most; ++j) out += piece;
        }
        return out.substr(0, most);
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Longer than a few blocks of a paragraph laid out in pieces, yet quick to lay out again and again: a
// narrow layout has a line for every character or two.
constexpr std::size_t kMostText = 1500;
constexpr std::size_t kMostNarrowText = 300;

// Where an edit goes: the start, the end, a line start, a paragraph start, or any byte.
std::size_t place(Input& input, const std::string& text, const LongTextLayout& layout) {
    switch (input.byte() % 5) {
    case 0: return 0;
    case 1: return text.size();
    case 2: {
        const auto lines = LongTextLayoutTestApi::lines(layout);
        if (lines.empty()) return 0;
        return std::min(lines[input.number(lines.size())].start, text.size());
    }
    case 3: {
        std::size_t pos = input.number(text.size() + 1);
        const std::size_t newline = text.rfind('\n', pos == 0 ? 0 : pos - 1);
        return pos == 0 || newline == std::string::npos ? 0 : newline + 1;
    }
    default: return input.number(text.size() + 1);
    }
}

// The text as a C++ literal, for the table of found cases: valid characters as they are, invalid bytes
// and controls escaped.
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t c = Utf16::decode(text, pos);
        if (text[at] == '"' || text[at] == '\\') {
            out += std::string("\\") + text[at];
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if ((c == 0xFFFD && pos == at + 1) || c < 0x20) {
            char hex[12];
            std::snprintf(hex, sizeof hex, "\\x%02X\"\"", static_cast<unsigned char>(text[at]));
            out += hex;
        } else {
            out.append(text, at, pos - at);
        }
    }
    return out + "\"";
}

// The layout, last updated from `before` to `text`, against a fresh one.
void check(const LongTextLayout& layout, const std::string& before, const std::string& text, const Font& font,
           double width, TextAlignment alignment) {
    const std::string difference = freshLayoutDifference(layout, text, font, width, alignment);
    if (difference.empty()) return;
    std::fprintf(stderr, "width %g, font %g, alignment %d, text of %zu bytes: %s\nbefore: %s\nafter: %s\n", width,
                 font.pointSize, static_cast<int>(alignment), text.size(), difference.c_str(), literal(before).c_str(),
                 literal(text).c_str());
    FuzzCheck::that(false, "a relayout equals a fresh layout of the new text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    Input input(data, size);
    constexpr std::array<double, 6> kWidths = {300, 120, 37.5, 320, 1, 2000};
    constexpr std::array<double, 3> kSizes = {12, 16, 9.5};
    double width = kWidths[input.byte() % kWidths.size()];
    const Font font = Font::system(kSizes[input.byte() % kSizes.size()]);
    const auto alignment = static_cast<TextAlignment>(input.byte() % 5);

    const auto most = [&] { return width < 40 ? kMostNarrowText : kMostText; };
    std::string text = input.text(most());
    LongTextLayout layout;
    layout.update(text, font, width, alignment);  // a fresh layout, as after a resize
    for (int edit = 0; edit < 3 && !input.empty(); ++edit) {
        const unsigned kind = input.byte() % 6;
        if (kind == 5) {  // a resize, laid out afresh; the next edits lay out from it
            width = kWidths[input.byte() % kWidths.size()];
            if (text.size() > most()) text.resize(most());
            layout.update(text, font, width, alignment);
            continue;
        }
        const std::size_t at = place(input, text, layout);
        if (kind == 4) {  // keys typed one by one
            const std::string keys = input.text(4);
            std::size_t pos = at;
            for (std::size_t i = 0; i < keys.size() && text.size() < most(); ++i, ++pos) {
                const std::string before = text;
                text.insert(pos, 1, keys[i]);
                layout.update(text, font, width, alignment);
                check(layout, before, text, font, width, alignment);
            }
            continue;
        }
        const std::size_t length = kind == 0 ? 0 : std::min(text.size() - at, input.number(kind == 3 ? 3000 : 200));
        const std::string what = kind == 1 ? std::string() : input.text(kind == 3 ? 2000 : 120);
        const std::string before = text;
        text.replace(at, length, what);
        if (text.size() > most()) text.resize(most());
        layout.update(text, font, width, alignment);
        check(layout, before, text, font, width, alignment);
    }
    return 0;
}
