// The knowledge-point row shared by home's chapters and the knowledge-point page's sub-points: both
// heights, the colour bands, the statistics texts and the progress bar, with exact numbers from the
// fixed-metrics measurer (a character is as wide as its font size, a line 1.2 × as tall).

#include <gtest/gtest.h>

#include <string>

#include "core/ColorConfig.h"
#include "core/Theme.h"
#include "catalogue/PointRowLayout.h"
#include "tests/support/TestEnvironment.h"
#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/UsingPlatform.h"

namespace {

using Figure = PointRowLayout::Figure;
using Part = PointRowLayout::Part;

// One measurer is shared by every test here and passed to each layout and to rowHeight, so a width
// is character count × font size and the expected frames can be written as exact numbers.
const FixedMetricsMeasurer measurer;

// Builds the least a row needs: the id under "id" (1004 unless given) and the name under "n";
// statistics go to the layout separately, so these points carry none.
Value point(const std::string& name, const Value& id = Value(1004)) {
    return Value::dictionary({{"id", id}, {"n", name}});
}

// Repeats one CJK character count times; at 14 points under the fixed measurer the name is count ×
// 14 wide, so 18 gives 252 and 22 gives 308.
std::string repeated(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "资";
    return text;
}

TEST(PointRowLayoutTest, ShortAndLongNamesGiveBothHeightsAndTheirFrames) {
    // 18 characters at 14 points are 252 wide, within 375 - 110; 22 are 308 and wrap to two lines at 295.
    const PointRowLayout shortRow(point(repeated(18)), Value(), 375, measurer);
    // A one-line title gives the 85-point row; its height 17 and, in the long row, 34 are one and
    // two lines of 14 × 1.2 = 16.8 rounded up.
    EXPECT_EQ(shortRow.height(), 85);
    EXPECT_EQ(shortRow.titleFrame(), Rect(15, 15, 252, 17));
    // The statistics sit 8 below the title (15 + 17 + 8 = 40, and 10 + 34 + 8 = 52 in the long
    // row), and the track 26 below them.
    EXPECT_EQ(shortRow.statisticsFrame(), Rect(15, 40, 295, 18));
    // The track is 0.6 of the row's width: 225 at 375 here, and 192 at 320 in the statistics test.
    EXPECT_EQ(shortRow.trackFrame(), Rect(15, 66, 225, 6));
    EXPECT_EQ(shortRow.buttonFrame(), Rect(335, 0, 40, 85));
    // The button covers the last 40 points at full height, and the vertical insets leave its icon
    // 25 tall: 85 - 30 - 30 here, 95 - 35 - 35 in the long row.
    EXPECT_EQ(shortRow.buttonImageInsets(), (EdgeInsets{30, 0, 30, 15}));
    // The separator is the bottom half point of the row, so its y is height - 0.5.
    EXPECT_EQ(shortRow.lineFrame(), Rect(0, 84.5, 375, 0.5));

    const PointRowLayout longRow(point(repeated(22)), Value(), 375, measurer);
    EXPECT_EQ(longRow.height(), 95);
    // A wrapped title starts 10 from the top instead of 15; its frame is 294 wide because 21
    // characters of 14 points fit a 295-wide line.
    EXPECT_EQ(longRow.titleFrame(), Rect(15, 10, 294, 34));
    EXPECT_EQ(longRow.statisticsFrame(), Rect(15, 52, 295, 18));
    EXPECT_EQ(longRow.trackFrame(), Rect(15, 78, 225, 6));
    EXPECT_EQ(longRow.buttonImageInsets(), (EdgeInsets{35, 0, 35, 15})) << "the icon 35 points from the top";
    EXPECT_EQ(longRow.lineFrame(), Rect(0, 94.5, 375, 0.5));

    // The table asks the same rule before the row exists; 19 characters (266) are just too wide.
    EXPECT_EQ(PointRowLayout::rowHeight(Value(repeated(19)), 375, measurer), 95);
    // A missing name counts as fitting one line and gives the short height.
    EXPECT_EQ(PointRowLayout::rowHeight(Value(), 375, measurer), 85);
}

TEST(PointRowLayoutTest, FiguresAreColouredByTheBandsOfTheirRates) {
    struct Case {
        Figure figure;
        Value rate;
        ThemeColour colour;
    };
    // Practised rates band as 0 or missing → fontcolor_7, 1–69 → fontcolor_3 and 70 up →
    // fontcolor_9; wrong rates as blank or missing → fontcolor_7, 0–9 → fontcolor_8, 10–79 →
    // fontcolor_3 and 80 up → fontcolor_9, a numeric string such as "9" banding as its number.
    // Negative rates of either figure land in fontcolor_9, and 0 differs between the two:
    // fontcolor_7 when practised, fontcolor_8 when wrong.
    const Case cases[] = {
        {Figure::Practised, Value(0), Theme::fontcolor_7},  {Figure::Practised, Value(1), Theme::fontcolor_3},
        {Figure::Practised, Value(69), Theme::fontcolor_3}, {Figure::Practised, Value(70), Theme::fontcolor_9},
        {Figure::Practised, Value(-1), Theme::fontcolor_9}, {Figure::Practised, Value(), Theme::fontcolor_7},
        {Figure::WrongRate, Value(""), Theme::fontcolor_7}, {Figure::WrongRate, Value(), Theme::fontcolor_7},
        {Figure::WrongRate, Value(0), Theme::fontcolor_8},  {Figure::WrongRate, Value("9"), Theme::fontcolor_8},
        {Figure::WrongRate, Value(10), Theme::fontcolor_3}, {Figure::WrongRate, Value(79), Theme::fontcolor_3},
        {Figure::WrongRate, Value(80), Theme::fontcolor_9}, {Figure::WrongRate, Value(-5), Theme::fontcolor_9},
    };
    // The failure message names the figure by the key it is read from and prints the rate as JSON,
    // so a blank and a missing rate can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(PointRowLayout::bandColour(c.figure, c.rate), c.colour)
            << (c.figure == Figure::Practised ? "exe_r " : "wro_r ") << c.rate.toJson();
}

TEST(PointRowLayoutTest, StatisticsGiveTheLineAndTheBar) {
    struct Case {
        const char* what;
        Value statistics;
        Part count;
        Part rate;
        double fill;
    };
    // The count shows exe_c (missing → "0", a string such as "12" as is) in the practised band of
    // exe_r; the rate shows wro_r with "%" in its wrong-rate band, or " -- " in fontcolor_7 when
    // wro_r is blank or missing. The fill is the track's width × tot_r / 100: 192 × 50 / 100 = 96
    // and 192 × 150 / 100 = 288, while a negative tot_r gives 0.
    const Case cases[] = {
        {"no statistics", Value(), {"0", Theme::fontcolor_7}, {" -- ", Theme::fontcolor_7}, 0},
        {"figures",
         Value::dictionary({{"exe_c", 35}, {"exe_r", 70}, {"wro_r", 9}, {"tot_r", 50}}),
         {"35", Theme::fontcolor_9},
         {"9%", Theme::fontcolor_8},
         96},
        {"no wrong questions yet",
         Value::dictionary({{"exe_c", "12"}, {"exe_r", 1}, {"wro_r", ""}, {"tot_r", 0}}),
         {"12", Theme::fontcolor_3},
         {" -- ", Theme::fontcolor_7},
         0},
        {"nothing practised",
         Value::dictionary({{"exe_r", 0}, {"wro_r", 0}}),
         {"0", Theme::fontcolor_7},
         {"0%", Theme::fontcolor_8},
         0},
        {"negative progress draws nothing",
         Value::dictionary({{"tot_r", -20}}),
         {"0", Theme::fontcolor_7},
         {" -- ", Theme::fontcolor_7},
         0},
        {"progress above 100 runs past the track",
         Value::dictionary({{"tot_r", 150}}),
         {"0", Theme::fontcolor_7},
         {" -- ", Theme::fontcolor_7},
         288},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PointRowLayout row(point("资产"), c.statistics, 320, measurer);
        EXPECT_EQ(row.trackFrame().width(), 192);
        // The fill starts where the track does, at x 15, with its y and 6-point height.
        EXPECT_EQ(row.fillFrame(), Rect(15, row.trackFrame().y(), c.fill, 6));
        // Both captions are in fontcolor_13; the spaces opening the second caption keep the two
        // figures apart in the joined line.
        const std::vector<Part> expected = {
            {"练题量 : ", Theme::fontcolor_13}, c.count, {"        错题巩固 : ", Theme::fontcolor_13}, c.rate};
        EXPECT_EQ(row.statisticsParts(), expected);
    }
}

TEST(PointRowLayoutTest, StatisticsAreFoundByTheTrimmedIdOfTheUsersSubject) {
    const Value progress = Value::fromJson(R"([
        {"k":"102","points":[{"id":1004,"tot_r":10}]},
        {"k":"101","points":[{"id":1001,"tot_r":35},{"id":"1004","tot_r":80}]}])");
    // The subject is picked by its "k", the number 101 matching the string "101"; the entry with
    // tot_r 10 belongs to subject 102 and must not be found.
    const Value chapters = PointRowLayout::subjectPoints(progress, Value(101));
    // Ids are compared after trimming whitespace at both ends, a newline and the ideographic space
    // included, and a number matches the same digits given as a string.
    for (const Value& id : {Value(1004), Value("1004 "), Value("\n1004\u3000")})
        EXPECT_EQ(PointRowLayout::statisticsOf(chapters, id)["tot_r"], Value(80)) << id.toJson();
    EXPECT_FALSE(PointRowLayout::statisticsOf(chapters, Value(1008)).exists());
    // A subject key that no entry carries gives chapters in which no id is found.
    EXPECT_FALSE(
        PointRowLayout::statisticsOf(PointRowLayout::subjectPoints(progress, Value("103")), Value(1004)).exists());
    // A string in place of the list of points finds nothing, whether given directly or taken out
    // of a list.
    EXPECT_FALSE(PointRowLayout::statisticsOf(Value("points"), Value(1004)).exists());
    EXPECT_FALSE(PointRowLayout::statisticsOf(Value::fromJson(R"([{"id":1004}, "x"])")[1], Value(1004)).exists());
}

TEST(PointRowLayoutTest, TheLineIsDrawnInTheThemesColours) {
    const TestEnvironment environment;
    // Only slots 13 and 9 are set; exe_r 90 puts the count "7" in band 9, so the checks below see
    // these two colours.
    ColorConfig::shared().setFontcolor_13(Color::fromHex(0xf5a623));
    ColorConfig::shared().setFontcolor_9(Color::fromHex(0x5cb85c));
    const PointRowLayout row(point("资产"), Value::dictionary({{"exe_c", 7}, {"exe_r", 90}}), 375, measurer);
    const AttributedString text = row.statisticsText();

    EXPECT_EQ(text.text(), "练题量 : 7        错题巩固 :  -- ");
    EXPECT_EQ(text.attributesAt(0).foregroundColor, Color::fromHex(0xf5a623));
    // Index 6 is the count, after the six characters of "练题量 : ".
    EXPECT_EQ(text.attributesAt(6).foregroundColor, Color::fromHex(0x5cb85c));
    // The last character belongs to " -- ", which is drawn in fontcolor_7, a slot this test leaves
    // unset.
    EXPECT_EQ(text.attributesAt(text.length() - 1).foregroundColor, Color::black()) << "a slot the theme left empty";
}

}  // namespace
