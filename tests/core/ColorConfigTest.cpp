/*
 * Checks hex colour parsing in AppUtils::callColorFromHexRGB and the named colour slots of
 * ColorConfig. A parse keeps the low 24 bits as an opaque colour and gives black for empty,
 * missing or unreadable text. ColorConfig has no model until one is set; after that every known
 * name yields a colour, with absent or malformed entries black and unknown keys ignored.
 */
#include "core/ColorConfig.h"

#include <gtest/gtest.h>

#include "core/AppUtils.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Leading spaces, a 0x prefix and '#' anywhere are skipped; in "80112233" the top byte 0x80 is
// dropped, leaving 11 22 33.
TEST(HexColorTest, CallColorFromHexRGB) {
    struct Case {
        Value text;
        Color expected;
    };
    const Case cases[] = {
        {"#1A2B3C", Color::rgb(0x1a, 0x2b, 0x3c)},
        {"1a2b3c", Color::rgb(0x1a, 0x2b, 0x3c)},
        {"ffffff", Color::white()},
        {"  0x00ff00", Color::rgb(0, 255, 0)},
        {"#ab#cd#ef", Color::rgb(0xab, 0xcd, 0xef)},
        {"12ff34zz", Color::rgb(0x12, 0xff, 0x34)},  // reading stops at the first non-hex character
        {"80112233", Color::rgb(0x11, 0x22, 0x33)},  // the top byte is ignored
        {"123456789abc", Color::white()},            // too large for 32 bits: all ones
        {"", Color::black()},
        {Value(), Color::black()},
        {Value::null(), Color::black()},
        {"good", Color::black()},  // starts with a letter beyond f
    };
    // Opaque in every case, even when the text carried a top byte.
    for (const Case& c : cases) {
        const Color color = AppUtils::callColorFromHexRGB(c.text);
        EXPECT_EQ(color, c.expected) << c.text.text();
        EXPECT_TRUE(color.isOpaque());
    }
}

class ColorConfigTest : public ::testing::Test {
protected:
    TestEnvironment environment;
};

// Expects the shared ColorConfig to begin with no model, which relies on each test starting from
// its own fresh state.
TEST_F(ColorConfigTest, SlotsAreEmptyUntilAModelIsSetThenAlwaysOpaque) {
    ColorConfig& theme = ColorConfig::shared();
    EXPECT_FALSE(theme.bgcolor_1().has_value());
    EXPECT_FALSE(theme.colorModel());

    // fontcolor_9 left out, one text malformed, one key that is no colour name.
    Value colors = Value::dictionary(
        {{"bgcolor_1", "#ffffff"}, {"color_101_1", "ff0000"}, {"fontcolor_3", "zz"}, {"unknown_key", "00ff00"}});
    theme.setColorModel(ColorModel::colorWithDict(colors));

    EXPECT_EQ(theme.bgcolor_1(), Color::white());
    EXPECT_EQ(theme.color_101_1(), Color::rgb(255, 0, 0));
    EXPECT_EQ(theme.fontcolor_9(), Color::black());
    EXPECT_EQ(theme.fontcolor_3(), Color::black());
    // Each known name yields a colour even when the dictionary left it out, while unknown_key is
    // stored nowhere.
    for (std::string_view name : ColorModel::names()) EXPECT_TRUE(theme.colorForName(name)) << name;
    EXPECT_FALSE(theme.colorForName("unknown_key"));
    EXPECT_EQ(theme.colorModel()->bgcolor_1().text(), "#ffffff");
    EXPECT_TRUE(theme.colorModel()->valueForName("unknown_key").isMissing());
}

// A missing style dictionary still sets a model, and every slot then falls back to black.
TEST_F(ColorConfigTest, AnEmptyStyleMakesEverySlotBlack) {
    ColorConfig::shared().setColorModel(ColorModel::colorWithDict(Value()));
    for (std::string_view name : ColorModel::names())
        EXPECT_EQ(ColorConfig::shared().colorForName(name), Color::black()) << name;
}

}  // namespace
