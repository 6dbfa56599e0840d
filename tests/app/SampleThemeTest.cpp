// The sample service's theme reads as drawn: every text the app draws in a colour of the theme, or on a
// colour of the theme, has a contrast of at least 4.5:1 against what it sits on. A translucent text or
// ground is first composed over what lies under it (a label's alpha, a bar's alpha that fades its title
// with it), so the figures are those of the pixels a user sees. The few pairs whose colours or opacities
// the app fixes itself (the chooser's orange, the half-opaque form fields, the grey question totals) are
// held to what those fixed parts allow. Texts drawn on pictures (the launch picture, the last first-launch
// page, the sample intro pages) are measured against the pictures' own pixels. A wrong answer's bar shows
// a colour of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SamplePictures.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

using Rgb = std::array<double, 3>;  // 0-255 per channel

constexpr const char* kWhite = "ffffff";
constexpr const char* kOrange = "f68e42";  // the launch screen's and the chooser's own orange

double linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance.
double luminance(const Rgb& c) { return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]); }

double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb parse(const std::string& hex) {
    Rgb c{};
    for (std::size_t i = 0; i < 3; ++i) c[i] = std::stoi(hex.substr(i * 2, 2), nullptr, 16);
    return c;
}

double contrast(const std::string& a, const std::string& b) { return contrast(parse(a), parse(b)); }

// `top` at `alpha` over `under`, as the painter blends it.
Rgb over(const Rgb& top, double alpha, const Rgb& under) {
    Rgb out{};
    for (std::size_t i = 0; i < 3; ++i) out[i] = alpha * top[i] + (1 - alpha) * under[i];
    return out;
}

struct Paint {
    const char* colour;  // a theme slot, or six hex digits
    double alpha = 1;
};

// Text in `text` on `ground`, which lies on the opaque `under`; `group` is the alpha of a view holding
// both (a bar fading with its title). `floor` is 4.5 unless a colour or opacity the app fixes caps it.
struct Pair {
    Paint text;
    Paint ground;
    const char* under;
    double group;
    double floor;
    const char* where;
};

constexpr double kReads = 4.5;
// The chooser's orange with white, fixed on both sides: 2.37:1.
constexpr double kFixedOrange = 2.3;
// Half-opaque text can reach 3.98:1 on white at best (black); the form colour comes as near as a colour can.
constexpr double kHalfOpaque = 3.0;
// The question total's fixed grey (3.98:1 on white) on the answer bars' tints, which must stay tints.
constexpr double kGreyOnTint = 3.1;

const Pair kPairs[] = {
    // Bars, headers and filled buttons.
    {{"fontcolor_1"},
     {"bgcolor_1"},
     kWhite,
     1,
     kReads,
     "navigation bar titles, form headers, the pop-up page's title, the practice summary's top, filled buttons"},
    {{"fontcolor_1"}, {"bgcolor_1"}, kWhite, 0.9, kReads, "the analysis pager's 返回 bar (bgcolor_1 at 0.9)"},
    {{"fontcolor_1", 0.7},
     {"bgcolor_1"},
     kWhite,
     1,
     kReads,
     "考频 and 练习进度 on the knowledge-point page, the project header's faded figures"},
    {{"fontcolor_1"},
     {"bgcolor_2"},
     kWhite,
     1,
     kReads,
     "the personal centre's header, question tags, report headers, start buttons' titles, filled form buttons"},
    {{kWhite, 0.7}, {"bgcolor_2"}, kWhite, 1, kReads, "the start buttons' detail lines"},
    {{kWhite, 0.7}, {"bgcolor_8"}, kWhite, 1, kReads, "a pressed start button's detail lines"},
    {{kWhite}, {"bgcolor_2"}, kWhite, 0.9, kReads, "the practice screen's bottom bar (bgcolor_2 at 0.9)"},
    {{"fontcolor_2"}, {"bgcolor_2"}, kWhite, 1, kReads, "the side menu's current row, the statistics header"},
    {{"fontcolor_2"}, {"000000", 0.2}, "bgcolor_2", 1, kReads, "the statistics header's figure in its disc"},
    {{"fontcolor_2"}, {"bgcolor_1"}, kWhite, 1, kReads, "the statistics header's buttons"},
    {{"fontcolor_1"}, {"bgcolor_8"}, kWhite, 1, kReads, "the personal centre's figures strip"},
    {{kWhite}, {"bgcolor_1"}, kWhite, 1, kReads, "segments not chosen, a pressed 注册, a pressed rating button"},
    {{kWhite}, {"bgcolor_7"}, kWhite, 1, kReads, "a pressed segment"},
    {{"fontcolor_1"}, {"fontcolor_7"}, kWhite, 1, kReads, "the error report's choices"},
    // The question screens' top bars.
    {{"bgcolor_2"}, {kWhite}, kWhite, 1, kReads, "the practice counter, city names, form captions, note authors"},
    {{"bgcolor_2"}, {"bgcolor_6"}, kWhite, 1, kReads, "the analysis counter on a right answer's bar"},
    {{"bgcolor_2"}, {"bgcolor_5"}, kWhite, 1, kReads, "the analysis counter on a wrong answer's bar"},
    {{"444444"}, {"bgcolor_6"}, kWhite, 1, kReads, "the analysis title on a right answer's bar"},
    {{"444444"}, {"bgcolor_5"}, kWhite, 1, kReads, "the analysis title on a wrong answer's bar"},
    {{"808080"}, {"bgcolor_6"}, kWhite, 1, kGreyOnTint, "the analysis total (the app's grey) on a right answer's bar"},
    {{"808080"}, {"bgcolor_5"}, kWhite, 1, kGreyOnTint, "the analysis total (the app's grey) on a wrong answer's bar"},
    // Accents as text.
    {{"bgcolor_1"}, {kWhite}, kWhite, 1, kReads, "the chosen segment, the personal centre's hint"},
    {{"bgcolor_2"}, {"f7f7f7"}, kWhite, 1, kReads, "the timed test's counter on its page"},
    {{"fontcolor_5"}, {"f7f7f7"}, kWhite, 1, kReads, "the chosen tab's title on the tab bar's grey (0.97)"},
    // Rows, captions and figures.
    {{"fontcolor_3"}, {kWhite}, kWhite, 1, kReads, "row titles and texts"},
    {{"fontcolor_3"}, {"bgcolor_4"}, kWhite, 1, kReads, "row titles on the page grey"},
    {{"fontcolor_3"}, {"f7f7f7"}, kWhite, 1, kReads, "question texts on a material's pane"},
    {{"fontcolor_3"}, {"f4f5f6"}, kWhite, 1, kReads, "the notes list's heading"},
    {{"fontcolor_3"}, {"f6f6f6"}, kWhite, 1, kReads, "the city list's hot cities"},
    {{"fontcolor_4"}, {kWhite}, kWhite, 1, kReads, "details and captions"},
    {{"fontcolor_4"}, {"bgcolor_4"}, kWhite, 1, kReads, "captions on the page grey"},
    {{"fontcolor_4"}, {"f6f6f6"}, kWhite, 1, kReads, "the city list's section titles"},
    {{"fontcolor_7"}, {kWhite}, kWhite, 1, kReads, "hints, times, empty figures"},
    {{"fontcolor_7"}, {"bgcolor_4"}, kWhite, 1, kReads, "section titles on the page grey"},
    {{"fontcolor_7"}, {"f6f6f6"}, kWhite, 1, kReads, "the city list's details"},
    {{"fontcolor_13"}, {kWhite}, kWhite, 1, kReads, "figures of the chapters and books, note times"},
    {{"fontcolor_8"}, {kWhite}, kWhite, 1, kReads, "low figures of a point"},
    {{"fontcolor_9"}, {kWhite}, kWhite, 1, kReads, "figures above the bands"},
    // The wrong-question states.
    {{kWhite}, {"color_101"}, kWhite, 1, kReads, "the count of questions to eliminate"},
    {{kWhite}, {"color_102"}, kWhite, 1, kReads, "the count of questions about to go"},
    {{kWhite}, {"color_103"}, kWhite, 1, kReads, "the count of eliminated questions"},
    {{kWhite, 0.8}, {"color_101"}, kWhite, 1, kReads, "待消灭"},
    {{kWhite, 0.8}, {"color_102"}, kWhite, 1, kReads, "将消灭"},
    {{kWhite, 0.8}, {"color_103"}, kWhite, 1, kReads, "已消灭"},
    // Colours or opacities the app fixes.
    {{"bgcolor_1", 0.5}, {kWhite}, kWhite, 1, kHalfOpaque, "typed text and the chosen city in the account forms"},
    {{kWhite}, {kOrange}, kWhite, 1, kFixedOrange, "注册 on the chooser"},
    {{kOrange}, {kWhite}, kWhite, 1, kFixedOrange, "登录 and 游客访问 on the chooser"},
};

// A text drawn over a picture: its colour against each pixel of the region it can take.
struct OnPicture {
    const char* picture;              // a bundle picture, or page/NAME of the sample service
    const char* text;                 // the text's colour; "" for a text drawn into the picture
    double left, top, right, bottom;  // the region, as fractions of the picture's size
    const char* where;
};

const OnPicture kPictures[] = {
    // Stretched over screens 480 to 736 points high, 60 to 40 points above the bottom.
    {"log_bg", kOrange, 0, 0.87, 1, 0.95, "精彩即将呈现 on the launch picture"},
    // A 120 x 40 button 60 (on a 480-point screen) or 90 points above the bottom, across the middle.
    {"4", kOrange, 0.3, 0.8, 0.7, 0.97, "GO NOW on the last first-launch page"},
    // The first-launch pages' own captions and lines, drawn into them in white.
    {"1", "", 0.1, 0.6, 0.9, 0.64, "the first first-launch page's caption"},
    {"1", "", 0.1, 0.67, 0.9, 0.7, "the first first-launch page's line"},
    {"2", "", 0.1, 0.67, 0.9, 0.7, "the second first-launch page's line"},
    {"3", "", 0.1, 0.67, 0.9, 0.7, "the third first-launch page's line"},
    {"4", "", 0.1, 0.67, 0.9, 0.7, "the last first-launch page's line"},
    {"page/spring-1", "", 0.1, 0.53, 0.9, 0.59, "the first sample intro page's title"},
    {"page/spring-1", "", 0.1, 0.61, 0.9, 0.65, "the first sample intro page's line"},
    {"page/spring-2", "", 0.1, 0.53, 0.9, 0.59, "the second sample intro page's title"},
    {"page/spring-2", "", 0.1, 0.61, 0.9, 0.65, "the second sample intro page's line"},
};

Rgb pixel(const Image& image, int x, int y) {
    const Color c = image.pixelColor(x, y);
    return Rgb{c.red * 255, c.green * 255, c.blue * 255};
}

std::shared_ptr<Image> picture(const std::string& name) {
    if (name.rfind("page/", 0) != 0) return Image::named(name);
    const auto png = SamplePictures().drawing("page", name.substr(5));
    return png ? Image::fromData(*png) : nullptr;
}

// The lowest contrast of the text against the region. A text drawn into the picture is its strongest
// pixel in the region (the core of its strokes) against the paper at the picture's corner.
double lowestOnPicture(const OnPicture& p) {
    const auto image = picture(p.picture);
    if (!image || image->pixelWidth() == 0) return 0;
    const int w = image->pixelWidth();
    const int h = image->pixelHeight();
    const int x0 = static_cast<int>(p.left * w);
    const int x1 = static_cast<int>(p.right * w);
    const int y0 = static_cast<int>(p.top * h);
    const int y1 = static_cast<int>(p.bottom * h);
    if (*p.text != '\0') {
        const Rgb text = parse(p.text);
        double lowest = 21;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) lowest = std::min(lowest, contrast(text, pixel(*image, x, y)));
        return lowest;
    }
    const Rgb paper = pixel(*image, 2, 2);
    double strongest = 1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) strongest = std::max(strongest, contrast(paper, pixel(*image, x, y)));
    return strongest;
}

struct Row {
    double ratio;
    double floor;
    std::string colours;
    std::string where;
};

class SampleThemeTest : public ::testing::Test {
protected:
    Rgb colour(const std::string& name) {
        if (name.find('_') == std::string::npos) return parse(name);
        const Value hex = theme[name];
        EXPECT_TRUE(hex.isText()) << name;
        return parse(hex.isText() ? hex.text() : "000000");
    }

    double ratio(const Pair& pair) {
        const Rgb under = colour(pair.under);
        const Rgb ground = over(colour(pair.ground.colour), pair.ground.alpha, under);
        const Rgb text = over(colour(pair.text.colour), pair.text.alpha, ground);
        return contrast(over(text, pair.group, under), over(ground, pair.group, under));
    }

    static std::string describe(const Pair& pair) {
        char line[96];
        std::snprintf(line, sizeof line, "%s@%.1f on %s@%.1f%s", pair.text.colour, pair.text.alpha, pair.ground.colour,
                      pair.ground.alpha * pair.group, pair.group < 1 ? " (bar)" : "");
        return line;
    }

    TestEnvironment environment;
    TemporaryHome home;
    SampleStore store{home.path() + "/sample.db"};
    Value theme = store.commonInfo({})["style"]["color"];
};

TEST_F(SampleThemeTest, EveryTextReadsAsDrawnLowestFirst) {
    std::vector<Row> rows;
    for (const Pair& pair : kPairs) rows.push_back(Row{ratio(pair), pair.floor, describe(pair), pair.where});
    for (const OnPicture& p : kPictures)
        rows.push_back(Row{lowestOnPicture(p), kReads,
                           std::string(*p.text != '\0' ? p.text : "its ink") + " on " + p.picture, p.where});
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.ratio < b.ratio; });
    for (const Row& row : rows) {
        std::printf("%6.2f:1  (at least %.1f)  %-34s %s\n", row.ratio, row.floor, row.colours.c_str(),
                    row.where.c_str());
        EXPECT_GE(row.ratio, row.floor) << row.colours << " (" << row.where << ")";
    }
}

TEST_F(SampleThemeTest, AWrongAnswersBarShowsAColourOfItsOwn) {
    const Rgb wrong = colour("bgcolor_5");
    const Rgb right = colour("bgcolor_6");
    EXPECT_GE(contrast(wrong, parse(kWhite)), 1.15) << "not white";
    EXPECT_NE(wrong, right) << "not the right answer's";
    // Red over green: the wrong bar leans red, the right one green.
    EXPECT_GT(wrong[0], wrong[1]);
    EXPECT_GT(right[1], right[0]);
}

TEST(SampleContrastTest, TheRatioFollowsTheRelativeLuminanceOfTheComposedColours) {
    EXPECT_NEAR(contrast("000000", "ffffff"), 21.0, 1e-9);
    EXPECT_NEAR(contrast("ffffff", "ffffff"), 1.0, 1e-9);
    EXPECT_NEAR(contrast("777777", "ffffff"), 4.48, 0.01);
    EXPECT_NEAR(contrast("666666", "1f9e89"), contrast("1f9e89", "666666"), 1e-12);
    // White at 0.7 over black is the grey of 178.5, whatever black is under.
    EXPECT_NEAR(contrast(over(parse("ffffff"), 0.7, parse("000000")), parse("000000")), 9.96, 0.01);
    // A bar at 0.9 over white lightens: the figure the issue reported for the old accent's 返回 bar.
    EXPECT_NEAR(contrast(parse("ffffff"), over(parse("bb5420"), 0.9, parse("ffffff"))), 4.03, 0.01);
}

}  // namespace
