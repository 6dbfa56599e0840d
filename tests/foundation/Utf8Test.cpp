#include "platform/foundation/Utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/UsingPlatform.h"

TEST(Utf8Test, MeasuresEachWellFormedSequenceAndRefusesTheRest) {
    const std::pair<std::string, std::size_t> cases[] = {
        {std::string(1, '\0'), 1},  // NUL is well formed; refusing it is a caller's rule
        {"a", 1},
        {"\xC2\x80", 2},  // the first two-byte character
        {"\xDF\xBF", 2},
        {"\xE0\xA0\x80", 3},      // U+0800
        {"\xED\x9F\xBF", 3},      // U+D7FF, below the surrogates
        {"\xEE\x80\x80", 3},      // U+E000, above them
        {"\xF0\x90\x80\x80", 4},  // U+10000
        {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
        {"\x80", 0},              // a lone continuation byte
        {"\xC0\xAF", 0},          // overlong forms
        {"\xC1\xBF", 0},
        {"\xE0\x9F\xBF", 0},
        {"\xF0\x8F\xBF\xBF", 0},
        {"\xED\xA0\x80", 0},  // surrogates
        {"\xED\xBF\xBF", 0},
        {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"\xFF", 0},
        {"\xE4\xB8", 0},      // cut short
        {"\xE4\x41\x80", 0},  // a continuation byte missing
        {"\xF0\x9F\x98", 0},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(Utf8::sequenceLength(text, 0), length) << testing::PrintToString(text);
    // Measured where it starts, not from the text's start; the text's end cuts a sequence short.
    EXPECT_EQ(Utf8::sequenceLength("a\xE4\xB8\xAD", 1), 3u);
    EXPECT_EQ(Utf8::sequenceLength(std::string_view("a\xE4\xB8\xAD", 3), 1), 0u);
}
