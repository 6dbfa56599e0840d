#include <gtest/gtest.h>

#include <cstdint>

#include "platform/text/Utf16.h"
#include "platform/UsingPlatform.h"

namespace {

const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

TEST(Utf16Test, CountsUnitsLikeThePhone) {
    struct Case {
        std::string text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"中文", 2},
        {kGrin, 2},
        {"a" + kGrin + "中", 4},
        {"a\xFF"
         "b",
         3},  // an invalid byte counts as one replacement character
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16::length(c.text), c.units) << c.text;
}

TEST(Utf16Test, SubstringsAndOffsetsRespectSurrogatePairs) {
    std::string text = "a" + kGrin + "中b";  // units: a=0, grin=1..2, 中=3, b=4
    EXPECT_EQ(Utf16::substring(text, 1, 2), kGrin);
    EXPECT_EQ(Utf16::substring(text, 3, 1), "中");
    EXPECT_EQ(Utf16::substring(text, 3, 100), "中b");
    EXPECT_EQ(Utf16::substring(text, 10, 1), "");
    EXPECT_EQ(Utf16::substring(text, 0, SIZE_MAX), text);
    // A range edge inside the pair moves past the whole character rather than splitting it.
    EXPECT_EQ(Utf16::substring(text, 2, 2), "中");
    EXPECT_EQ(Utf16::byteOffset(text, 3), 5u);
    EXPECT_EQ(Utf16::byteOffset(text, 99), text.size());
    EXPECT_EQ(Utf16::offsetOfByte(text, 5), 3u);
    EXPECT_EQ(Utf16::offsetOfByte(text, 8), 4u);
}

TEST(Utf16Test, SanitizedReplacesInvalidBytesAndNul) {
    EXPECT_EQ(Utf16::sanitized("ok中"), "ok中");
    EXPECT_EQ(Utf16::sanitized(std::string("a\xC3", 2)), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf16::sanitized(std::string("a\0b", 3)), "a\xEF\xBF\xBD"
                                                        "b");
    EXPECT_EQ(Utf16::sanitized("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // encoded surrogate
}

}  // namespace
