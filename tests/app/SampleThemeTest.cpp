// The sample service's theme reads as drawn: every text the app draws in a colour of the theme, or on a
// colour of the theme, has a contrast of at least 4.5:1 against what it sits on. A translucent text or
// ground is first composed over what lies under it (a label's alpha, a bar's alpha that fades its title
// with it), so the figures are those of the pixels a user sees. The pairs whose colours or opacities the
// app or the platform fixes, so that no theme can lift them, are written once in kFixed with their ratio.
// Texts drawn on pictures (the launch picture, the last first-launch page, the sample intro pages) are
// measured against the pictures' own pixels. A wrong answer's bar shows a colour of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleDatabase.h"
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
// both (a bar fading with its title).
struct Pair {
    Paint text;
    Paint ground;
    const char* under;
    double group;
    const char* where;
};

constexpr double kReads = 4.5;

// Every pair the theme chooses: a theme slot as the text or as what it sits on.
const Pair kPairs[] = {
    // Bars, headers and filled buttons.
    {{"fontcolor_1"},
     {"bgcolor_1"},
     kWhite,
     1,
     "navigation bar titles, form headers, the pop-up page's title, the practice summary's top, filled buttons"},
    {{"fontcolor_1"}, {"bgcolor_1"}, kWhite, 0.9, "the analysis pager's 返回 bar (bgcolor_1 at 0.9)"},
    {{"fontcolor_1", 0.7},
     {"bgcolor_1"},
     kWhite,
     1,
     "考频 and 练习进度 on the knowledge-point page, the project header's faded figures"},
    {{"fontcolor_1"},
     {"bgcolor_2"},
     kWhite,
     1,
     "the personal centre's header, question tags, report headers, start buttons' titles, filled form buttons"},
    {{kWhite, 0.7}, {"bgcolor_2"}, kWhite, 1, "the start buttons' detail lines"},
    {{kWhite, 0.7}, {"bgcolor_8"}, kWhite, 1, "a pressed start button's detail lines"},
    {{"color_4"}, {"color_3"}, kWhite, 1, "错题巩固 on the knowledge-point page's card with nothing to consolidate"},
    {{kWhite, 0.7}, {"color_3"}, kWhite, 1, "待巩固 and 已巩固 on that card"},
    {{kWhite}, {"bgcolor_2"}, kWhite, 0.9, "the practice screen's bottom bar (bgcolor_2 at 0.9)"},
    {{"fontcolor_2"}, {"bgcolor_2"}, kWhite, 1, "the side menu's current row, the statistics header"},
    {{"fontcolor_2"}, {"000000", 0.2}, "bgcolor_2", 1, "the statistics header's figure in its disc"},
    {{"fontcolor_2"}, {"bgcolor_1"}, kWhite, 1, "the statistics header's buttons"},
    {{"fontcolor_1"}, {"bgcolor_8"}, kWhite, 1, "the personal centre's figures strip"},
    {{kWhite}, {"bgcolor_1"}, kWhite, 1, "segments not chosen, a pressed 注册, a pressed rating button"},
    {{kWhite}, {"bgcolor_7"}, kWhite, 1, "a pressed segment"},
    {{"fontcolor_1"}, {"fontcolor_7"}, kWhite, 1, "the error report's choices"},
    // The question screens' top bars.
    {{"bgcolor_2"}, {kWhite}, kWhite, 1, "the practice counter, city names, form captions, note authors"},
    {{"bgcolor_2"}, {"bgcolor_6"}, kWhite, 1, "the analysis counter on a right answer's bar"},
    {{"bgcolor_2"}, {"bgcolor_5"}, kWhite, 1, "the analysis counter on a wrong answer's bar"},
    {{"444444"}, {"bgcolor_6"}, kWhite, 1, "the analysis title on a right answer's bar"},
    {{"444444"}, {"bgcolor_5"}, kWhite, 1, "the analysis title on a wrong answer's bar"},
    // Accents as text.
    {{"bgcolor_1"}, {kWhite}, kWhite, 1, "the chosen segment, the personal centre's hint"},
    {{"bgcolor_2"}, {"f7f7f7"}, kWhite, 1, "the timed test's counter on its page"},
    {{"fontcolor_5"}, {"f7f7f7"}, kWhite, 1, "the chosen tab's title on the tab bar's grey (0.97)"},
    // Rows, captions and figures.
    {{"fontcolor_3"}, {kWhite}, kWhite, 1, "row titles and texts"},
    {{"fontcolor_3"}, {"bgcolor_4"}, kWhite, 1, "row titles on the page grey"},
    {{"fontcolor_3"}, {"f7f7f7"}, kWhite, 1, "question texts on a material's pane"},
    {{"fontcolor_3"}, {"f4f5f6"}, kWhite, 1, "the notes list's heading"},
    {{"fontcolor_3"}, {"f6f6f6"}, kWhite, 1, "the city list's hot cities"},
    {{"fontcolor_4"}, {kWhite}, kWhite, 1, "details and captions, the side menu's names"},
    {{"fontcolor_4"}, {"bgcolor_4"}, kWhite, 1, "captions on the page grey"},
    {{"fontcolor_4"}, {"f6f6f6"}, kWhite, 1, "the city list's section titles"},
    {{"fontcolor_7"}, {kWhite}, kWhite, 1, "hints, times, empty figures, the side menu's figures"},
    {{"fontcolor_7"}, {"bgcolor_4"}, kWhite, 1, "section titles on the page grey"},
    {{"fontcolor_7"}, {"f6f6f6"}, kWhite, 1, "the city list's details"},
    {{"fontcolor_13"}, {kWhite}, kWhite, 1, "figures of the chapters and books, note times"},
    {{"fontcolor_8"}, {kWhite}, kWhite, 1, "low figures of a point"},
    {{"fontcolor_9"}, {kWhite}, kWhite, 1, "figures above the bands"},
    // The wrong-question states.
    {{kWhite}, {"color_101"}, kWhite, 1, "the count of questions to eliminate"},
    {{kWhite}, {"color_102"}, kWhite, 1, "the count of questions about to go"},
    {{kWhite}, {"color_103"}, kWhite, 1, "the count of eliminated questions"},
    {{kWhite, 0.8}, {"color_101"}, kWhite, 1, "待消灭"},
    {{kWhite, 0.8}, {"color_102"}, kWhite, 1, "将消灭"},
    {{kWhite, 0.8}, {"color_103"}, kWhite, 1, "已消灭"},
};

// The pairs no theme can lift to 4.5:1, because the platform or the app fixes a colour or an opacity in
// them, with the ratio each has as drawn.
struct Fixed {
    Pair pair;
    double ratio;
    const char* fixedBy;
};
const Fixed kFixed[] = {
    {{{"bgcolor_1", 0.5}, {kWhite}, kWhite, 1, "typed text and the chosen city in the account forms"},
     3.08,
     "half opacity: black itself reaches 3.98"},
    {{{"808080"}, {"bgcolor_6"}, kWhite, 1, "the analysis total on a right answer's bar"}, 3.30, "the app's grey"},
    {{{"808080"}, {"bgcolor_5"}, kWhite, 1, "the analysis total on a wrong answer's bar"}, 3.16, "the app's grey"},
    {{{kOrange}, {"bgcolor_6"}, kWhite, 1, "a pressed 登录 or 游客访问 on the chooser"}, 1.98, "the chooser's orange"},
    {{{kWhite}, {kOrange}, kWhite, 1, "注册 on the chooser"}, 2.37, "the chooser's orange"},
    {{{kOrange}, {kWhite}, kWhite, 1, "登录 and 游客访问 on the chooser"}, 2.37, "the chooser's orange"},
    {{{"808080"}, {kWhite}, kWhite, 1, "the test intro, the profile's nickname, refresh captions"},
     3.95,
     "the platform's grey"},
    {{{"aaaaaa"}, {kWhite}, kWhite, 1, "a note editor's placeholder, light grey lines"},
     2.32,
     "the platform's light grey"},
    {{{"b3b3b3"}, {kWhite}, kWhite, 1, "placeholders of the fields"}, 2.10, "the platform's placeholder"},
    {{{"919191"}, {"f7f7f7"}, kWhite, 1, "titles of the tabs not chosen"}, 2.94, "the platform's tab bar"},
    {{{kWhite}, {"61be68"}, kWhite, 1, "the success banner"}, 2.31, "the platform's banner"},
    {{{kWhite}, {"de4a45"}, kWhite, 1, "the error banner"}, 4.06, "the platform's banner"},
    {{{"007aff"}, {kWhite}, kWhite, 1, "the city list's index letters"}, 4.02, "the platform's tint"},
    {{{"007aff"}, {"f6f6f6"}, kWhite, 1, "index letters over the city list's section titles"},
     3.72,
     "the platform's tint"},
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
    double floor;  // 0 for a fixed pair
    const char* kind;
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
    for (const Pair& pair : kPairs) rows.push_back(Row{ratio(pair), kReads, "theme", describe(pair), pair.where});
    for (const OnPicture& p : kPictures)
        rows.push_back(Row{lowestOnPicture(p), kReads, "picture",
                           std::string(*p.text != '\0' ? p.text : "its ink") + " on " + p.picture, p.where});
    for (const Fixed& fixed : kFixed)
        rows.push_back(Row{ratio(fixed.pair), 0, "fixed", describe(fixed.pair),
                           std::string(fixed.pair.where) + " [fixed: " + fixed.fixedBy + "]"});
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.ratio < b.ratio; });
    for (const Row& row : rows) {
        std::printf("%6.2f:1  %-8s %-34s %s\n", row.ratio, row.kind, row.colours.c_str(), row.where.c_str());
        if (row.floor > 0) EXPECT_GE(row.ratio, row.floor) << row.colours << " (" << row.where << ")";
    }
    // The fixed pairs read as their table says, so the exceptions are known by their figures.
    for (const Fixed& fixed : kFixed) EXPECT_NEAR(ratio(fixed.pair), fixed.ratio, 0.005) << fixed.pair.where;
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

// A database the service made before its theme last changed, built here as it made it: today's seed with
// the slots that changed since holding their older colours. At start-up it takes today's theme, and a new
// content version so that a client holding the older theme is sent it, and the card with nothing to
// consolidate reads at 4.5:1 again; a start with nothing to change keeps the version.
TEST(SampleThemeMigrationTest, AnOlderDatabaseTakesTodaysThemeAndANewContentVersion) {
    struct Slot {
        const char* name;
        const char* hex;
    };
    struct OlderTheme {
        const char* when;
        std::vector<Slot> slots;  // where it differs from today's
    };
    // clang-format off
    const OlderTheme older[] = {
        {"before the consolidate card's ground was darkened", {{"color_3", "6cbf3c"}}},
        {"the first theme", {
            {"bgcolor_1", "f68e42"}, {"bgcolor_2", "f4f4f4"}, {"bgcolor_5", "fafafa"}, {"bgcolor_6", "fde8d9"},
            {"bgcolor_8", "e5e5e5"}, {"color_3", "6cbf3c"}, {"color_4", "e94e3c"}, {"color_101", "e94e3c"},
            {"color_102", "f5a623"}, {"color_103", "5cb85c"}, {"fontcolor_1", "333333"}, {"fontcolor_2", "666666"},
            {"fontcolor_3", "999999"}, {"fontcolor_4", "ffffff"}, {"fontcolor_5", "f68e42"}, {"fontcolor_7", "4a90e2"},
            {"fontcolor_8", "e94e3c"}, {"fontcolor_9", "5cb85c"}, {"fontcolor_13", "f5a623"}}},
    };
    // clang-format on
    TestEnvironment environment;
    TemporaryHome home;
    const Value today = SampleStore(home.path() + "/today.db").commonInfo({})["style"]["color"];
    // The card's title in color_4 and its figures in white at 0.7, on color_3.
    const auto card = [](const Value& theme) {
        const Rgb ground = parse(theme["color_3"].text());
        return std::min(contrast(parse(theme["color_4"].text()), ground),
                        contrast(over(parse(kWhite), 0.7, ground), ground));
    };

    for (const OlderTheme& theme : older) {
        const std::string database = home.path() + "/older.db";
        std::filesystem::remove(database);
        std::string version;
        double before = 0;
        {
            SampleStore made(database);
            version = made.contentVersion();
        }
        {
            SampleDatabase db(database);
            for (const Slot& slot : theme.slots)
                db.run("UPDATE colours SET hex = ? WHERE name = ?", {slot.hex, slot.name});
            Value kept = Value::dictionary();
            for (const auto& row : db.query("SELECT name, hex FROM colours")) kept.set(*row[0], *row[1]);
            before = card(kept);
        }
        SampleStore store(database);
        const Value migrated = store.commonInfo({})["style"]["color"];
        EXPECT_EQ(migrated, today) << theme.when;
        EXPECT_GE(card(migrated), kReads) << theme.when;
        std::printf("%s: the card at %.2f:1 before the start, %.2f:1 after\n", theme.when, before, card(migrated));
        EXPECT_LT(before, kReads) << theme.when << ": the card as it was";
        EXPECT_GT(store.contentVersion(), version) << theme.when;
        const std::string refreshed = store.contentVersion();
        EXPECT_EQ(SampleStore(database).contentVersion(), refreshed) << "nothing more to change";
    }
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
