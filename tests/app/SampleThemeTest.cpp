// The sample service's theme reads as drawn: every text the app draws in a colour of the theme, or on a
// colour of the theme, has a contrast of at least 4.5:1 against what it sits on. A translucent text or
// ground is first composed over what lies under it (a label's alpha, a bar's alpha that fades its title
// with it), so the figures are those of the pixels a user sees. The pairs whose colours or opacities the
// app or the platform fixes, so that no theme can lift them, are written once in kFixed (ThemePairs.h) with
// their ratio. Texts drawn on pictures (the launch picture, the last first-launch page, the sample intro
// pages, the project covers) are measured against the pictures' own pixels. The banner pages draw their
// link words as links, in a colour of their own that reads on the banner. A wrong answer's bar shows a
// colour of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/WebViewPage.h"
#include "tests/app/ThemePairs.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleHomeStore.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SamplePictures.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

using contrast::over;
using contrast::parse;
using contrast::Rgb;
using theme_pairs::Fixed;
using theme_pairs::kFixed;
using theme_pairs::kOrange;
using theme_pairs::kWhite;
using theme_pairs::Pair;

double contrast(const Rgb& a, const Rgb& b) { return contrast::ratio(a, b); }
double contrast(const std::string& a, const std::string& b) { return contrast::ratio(parse(a), parse(b)); }

using contrast::kReads;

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

// A text drawn over a picture: its colour against each pixel of the region it can take.
struct OnPicture {
    const char* picture;              // a bundle picture, or KIND/NAME of the sample service (page, img)
    const char* text;                 // the text's colour; "" for a text drawn into the picture
    double left, top, right, bottom;  // the region, as fractions of the picture's size
    const char* where;
    // Where the paper of a text drawn into the picture is read, as fractions; the corner when unset.
    double paperX = -1, paperY = -1;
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
    // The project covers' short names, on the covers' colour beside them (the corners are rounded away).
    {"img/project_sprint", "", 0.15, 0.15, 0.85, 0.65, "冲刺 on the sprint project's cover", 0.08, 0.4},
    {"img/project_past", "", 0.15, 0.15, 0.85, 0.65, "真题 on the past papers' cover", 0.08, 0.4},
};

// A letter drawn into one of the app's own pictures, on the picture's own fill: the pair it makes is
// a row of kFixed, read here from the picture (the fill at the paper point, the letter's strongest pixel
// in the middle of the picture).
struct LetterInPicture {
    const char* picture;
    double paperX, paperY;
    const char* where;
};

const LetterInPicture kLettersInPictures[] = {
    {"r_1", 0.2, 0.5, "a right option's letter (r_, rpd_)"},
    {"dr_1", 0.2, 0.5, "a right option's letter (dr_)"},
    {"w_1", 0.2, 0.5, "a wrong option's letter (w_, wpd_)"},
    {"dc_1", 0.2, 0.5, "a wrong option's letter (dc_)"},
    {"ddc_1", 0.2, 0.5, "a right option's letter in a wrong answer (ddc_)"},
};

Rgb pixel(const Image& image, int x, int y) {
    const Color c = image.pixelColor(x, y);
    return Rgb{c.red * 255, c.green * 255, c.blue * 255};
}

std::shared_ptr<Image> picture(const std::string& name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos) return Image::named(name);
    const auto png = SamplePictures().drawing(name.substr(0, slash), name.substr(slash + 1));
    return png ? Image::fromData(*png) : nullptr;
}

// The pixel of the region (fractions of the picture) that stands out most from `paper`: the core of the
// strokes of a text drawn into the picture.
Rgb strongestInk(const Image& image, const Rgb& paper, double left, double top, double right, double bottom) {
    const int w = image.pixelWidth();
    const int h = image.pixelHeight();
    Rgb ink = paper;
    for (int y = static_cast<int>(top * h); y < static_cast<int>(bottom * h); ++y)
        for (int x = static_cast<int>(left * w); x < static_cast<int>(right * w); ++x)
            if (contrast(paper, pixel(image, x, y)) > contrast(paper, ink)) ink = pixel(image, x, y);
    return ink;
}

Rgb pixelAt(const Image& image, double x, double y) {
    return pixel(image, static_cast<int>(x * image.pixelWidth()), static_cast<int>(y * image.pixelHeight()));
}

// The lowest contrast of the text against the region. A text drawn into the picture is its strongest
// pixel in the region (the core of its strokes) against the paper at the picture's corner, or where the
// row says.
double lowestOnPicture(const OnPicture& p) {
    const auto image = picture(p.picture);
    if (!image || image->pixelWidth() == 0) return 0;
    if (*p.text != '\0') {
        const Rgb text = parse(p.text);
        const int w = image->pixelWidth();
        const int h = image->pixelHeight();
        double lowest = 21;
        for (int y = static_cast<int>(p.top * h); y < static_cast<int>(p.bottom * h); ++y)
            for (int x = static_cast<int>(p.left * w); x < static_cast<int>(p.right * w); ++x)
                lowest = std::min(lowest, contrast(text, pixel(*image, x, y)));
        return lowest;
    }
    const Rgb paper = p.paperX < 0 ? pixel(*image, 2, 2) : pixelAt(*image, p.paperX, p.paperY);
    return contrast(paper, strongestInk(*image, paper, p.left, p.top, p.right, p.bottom));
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
    Rgb colour(const std::string& name) { return theme_pairs::colour(theme, name); }
    double ratio(const Pair& pair) { return theme_pairs::ratio(pair, theme); }
    static std::string describe(const Pair& pair) { return theme_pairs::describe(pair); }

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
    // The letters of the app's answer pictures are kFixed's pairs, as the pictures draw them.
    for (const LetterInPicture& letter : kLettersInPictures) {
        const auto image = Image::named(letter.picture);
        ASSERT_TRUE(image) << letter.picture;
        const Rgb paper = pixelAt(*image, letter.paperX, letter.paperY);
        const Rgb ink = strongestInk(*image, paper, 0.3, 0.3, 0.7, 0.7);
        const bool listed = std::any_of(std::begin(kFixed), std::end(kFixed), [&](const Fixed& fixed) {
            const theme_pairs::Seen seen = theme_pairs::seen(fixed.pair, theme);
            return contrast::sameColour(seen.text, ink) && contrast::sameColour(seen.ground, paper);
        });
        EXPECT_TRUE(listed) << letter.picture << ": " << contrast::hex(ink) << " on " << contrast::hex(paper);
        rows.push_back(Row{contrast(ink, paper), 0, "fixed",
                           contrast::hex(ink) + " on " + contrast::hex(paper) + " (" + letter.picture + ")",
                           std::string(letter.where) + " [fixed: the app's answer pictures]"});
    }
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

// The body of the banner style's rule for `selector` ("" when the page has none).
std::string styleRule(const std::string& page, const std::string& selector) {
    const std::size_t start = page.find("\n" + selector + "{");
    if (start == std::string::npos) return "";
    const std::size_t open = start + selector.size() + 2;
    return page.substr(open, page.find('}', open) - open);
}

// A declaration's value in a rule ("" when it has none).
std::string declaration(const std::string& rule, const std::string& property) {
    std::size_t at = 0;
    while ((at = rule.find(property + ":", at)) != std::string::npos) {
        if (at == 0 || rule[at - 1] == ';') {
            const std::size_t value = at + property.size() + 1;
            return rule.substr(value, rule.find(';', value) - value);
        }
        ++at;
    }
    return "";
}

TEST_F(SampleThemeTest, TheBannerPagesDrawTheirLinkWordsAsLinksThatRead) {
    for (const char* key : {"practice_101", "practice_102", "practice_201", "spring"}) {
        SCOPED_TRACE(key);
        const auto page = store.home().bannerPage(key, "http://127.0.0.1:1");
        ASSERT_TRUE(page);
        ASSERT_EQ(WebViewPage("http://127.0.0.1:1/banner/x", *page).linkTexts().size(), 1u) << *page;
        const std::string ground = declaration(styleRule(*page, "html"), "background");
        const std::string text = declaration(styleRule(*page, "body"), "color");
        const std::string link = declaration(styleRule(*page, "a"), "color");
        ASSERT_EQ(ground.size(), 7u) << *page;
        ASSERT_EQ(text.size(), 7u) << *page;
        ASSERT_EQ(link.size(), 7u) << "the links have a colour of their own\n" << *page;
        // Underlined, and in a colour that is not the text's: the words that open a page show which they are.
        EXPECT_EQ(declaration(styleRule(*page, "a"), "text-decoration"), "underline");
        EXPECT_NE(link, text);
        const double textRatio = contrast(text.substr(1), ground.substr(1));
        const double linkRatio = contrast(link.substr(1), ground.substr(1));
        std::printf("%6.2f:1  text %s on %s, %6.2f:1  link words %s (underlined)  [banner %s]\n", textRatio,
                    text.c_str(), ground.c_str(), linkRatio, link.c_str(), key);
        EXPECT_GE(textRatio, kReads);
        EXPECT_GE(linkRatio, kReads);
    }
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
