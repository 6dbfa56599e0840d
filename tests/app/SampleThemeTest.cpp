// The sample service's theme reads: wherever the app draws a text colour of the theme on a colour of the
// theme (or on the white of its pages and rows), the pair has a contrast of at least 4.5:1, and a wrong
// answer's bar shows a colour of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kWhite = "ffffff";

// The relative luminance of a colour given as six hex digits.
double luminance(const std::string& hex) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double channel = std::stoi(hex.substr(static_cast<std::size_t>(i) * 2, 2), nullptr, 16) / 255.0;
        const double linear = channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        sum += weights[i] * linear;
    }
    return sum;
}

double contrast(const std::string& a, const std::string& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Pair {
    const char* text;        // a slot, or kWhite
    const char* background;  // a slot, or kWhite
    const char* where;
};

// Where the app draws one on the other.
const Pair kPairs[] = {
    {"fontcolor_1", "bgcolor_1", "navigation bar titles, form headers, the catalogue's start buttons"},
    {"fontcolor_1", "bgcolor_2", "the personal centre's header, the question tags, the rating prompt's filled button"},
    {"fontcolor_2", "bgcolor_2", "the side menu's current row, the statistics header"},
    {"fontcolor_1", "bgcolor_8", "the personal centre's figures strip"},
    {"bgcolor_2", kWhite, "city names, form captions, note authors, the rating prompt's plain button"},
    {"bgcolor_1", kWhite, "the personal centre's hint, the chosen segment, form field borders"},
    {"fontcolor_5", kWhite, "the chosen tab's title"},
    {"fontcolor_3", kWhite, "row titles and texts"},
    {"fontcolor_3", "bgcolor_4", "row titles on the page grey"},
    {"fontcolor_4", kWhite, "details and captions"},
    {"fontcolor_4", "bgcolor_4", "captions on the page grey"},
    {"fontcolor_7", kWhite, "hints, times, empty figures"},
    {"fontcolor_7", "bgcolor_4", "section titles on the page grey"},
    {"fontcolor_13", kWhite, "figures of the chapters and books"},
    {"fontcolor_8", kWhite, "low figures of a point"},
    {"fontcolor_9", kWhite, "figures above the bands"},
    {kWhite, "color_101", "the count of questions to eliminate"},
    {kWhite, "color_102", "the count of questions about to go"},
    {kWhite, "color_103", "the count of eliminated questions"},
    {kWhite, "bgcolor_7", "a pressed segment"},
    {"bgcolor_2", "bgcolor_6", "the analysis counter on a right answer's bar"},
    {"bgcolor_2", "bgcolor_5", "the analysis counter on a wrong answer's bar"},
};

class SampleThemeTest : public ::testing::Test {
protected:
    std::string colour(const std::string& slot) {
        if (slot == kWhite) return kWhite;
        const Value hex = theme[slot];
        EXPECT_TRUE(hex.isText()) << slot;
        return hex.text();
    }

    TemporaryHome home;
    SampleStore store{home.path() + "/sample.db"};
    Value theme = store.commonInfo({})["style"]["color"];
};

TEST_F(SampleThemeTest, EveryPairTheAppDrawsReadsAtFourAndAHalfToOne) {
    for (const Pair& pair : kPairs) {
        const double ratio = contrast(colour(pair.text), colour(pair.background));
        EXPECT_GE(ratio, 4.5) << pair.text << " on " << pair.background << " (" << pair.where << ")";
        std::printf("%-12s on %-10s %5.2f:1  %s\n", pair.text, pair.background, ratio, pair.where);
    }
}

TEST_F(SampleThemeTest, AWrongAnswersBarShowsAColourOfItsOwn) {
    EXPECT_GE(contrast(colour("bgcolor_5"), kWhite), 1.15) << "not white";
    EXPECT_NE(colour("bgcolor_5"), colour("bgcolor_6")) << "not the right answer's";
    // Red over green: the wrong bar leans red, the right one green.
    auto channel = [](const std::string& hex, int i) { return std::stoi(hex.substr(i * 2, 2), nullptr, 16); };
    EXPECT_GT(channel(colour("bgcolor_5"), 0), channel(colour("bgcolor_5"), 1));
    EXPECT_GT(channel(colour("bgcolor_6"), 1), channel(colour("bgcolor_6"), 0));
}

TEST(SampleContrastTest, TheRatioFollowsTheRelativeLuminance) {
    EXPECT_NEAR(contrast("000000", "ffffff"), 21.0, 1e-9);
    EXPECT_NEAR(contrast("ffffff", "ffffff"), 1.0, 1e-9);
    EXPECT_NEAR(contrast("777777", "ffffff"), 4.48, 0.01);
    EXPECT_NEAR(contrast("666666", "1f9e89"), contrast("1f9e89", "666666"), 1e-12);
}

}  // namespace
