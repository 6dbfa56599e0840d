/*
 * Checks that AsciiText::lower changes only A to Z, leaving non-ASCII letters such as Ä and ß,
 * neighbouring punctuation and empty text unchanged.
 */
#include "platform/foundation/AsciiText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/UsingPlatform.h"

TEST(AsciiTextTest, LowersOnlyAsciiLetters) {
    const std::pair<std::string, std::string> cases[] = {
        {"HTTPS", "https"}, {"Div-Class_9", "div-class_9"}, {"ÄÖ Straße", "ÄÖ straße"}, {"@[`{", "@[`{"}, {"", ""},
    };
    for (const auto& [text, lowered] : cases) EXPECT_EQ(AsciiText::lower(text), lowered) << text;
}
