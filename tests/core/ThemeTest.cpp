/*
 * Checks that every colour slot generated by QUILLORA_THEME_COLORS reads its own entry of the
 * colour model. Until a model is set, a slot returns black or the fallback it is given, and
 * colourIfSet returns nothing; once a model is set, each slot returns the distinct colour stored
 * under its own name.
 */
#include "core/Theme.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace {

TEST(ThemeTest, EachTypedSlotReadsItsOwnColourWithItsFallbackUntilTheThemeIsSet) {
    const TestEnvironment environment;
    const std::vector<ThemeColour> ids = {
#define QUILLORA_TEST_THEME_ID(name, Name) Theme::name,
        QUILLORA_THEME_COLORS(QUILLORA_TEST_THEME_ID)
#undef QUILLORA_TEST_THEME_ID
    };
    // The macro's slot list must be as long as the model's name list, so a slot missing from
    // either side fails here.
    ASSERT_EQ(ids.size(), ColorModel::kCount);

    EXPECT_EQ(Theme::colour(Theme::fontcolor_3), Color::black());
    EXPECT_EQ(Theme::colour(Theme::fontcolor_3, Color::white()), Color::white());
    EXPECT_FALSE(Theme::colourIfSet(Theme::fontcolor_3));

    // Every slot a colour of its own, so a slot wired to its neighbour shows.
    Value colors = Value::dictionary();
    for (std::size_t i = 0; i < ColorModel::kCount; ++i) {
        char hex[8];
        // Slot i gets 0x010203 times i+1: slot 0 is 010203, slot 1 is 020406.
        std::snprintf(hex, sizeof hex, "%06zx", 0x010203 * (i + 1));
        colors.set(std::string(ColorModel::names()[i]), Value(hex));
    }
    ColorConfig::shared().setColorModel(ColorModel::colorWithDict(colors));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].name(), ColorModel::names()[i]);
        const Color expected = Color::fromHex(static_cast<std::uint32_t>(0x010203 * (i + 1)));
        EXPECT_EQ(Theme::colour(ids[i], Color::white()), expected) << ids[i].name();
        EXPECT_EQ(Theme::colourIfSet(ids[i]), expected) << ids[i].name();
    }
}

}  // namespace
