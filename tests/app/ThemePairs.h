#pragma once
// Pairs of a text's colour and the colour it lies on, written with the sample service's theme slots or
// fixed colours, and the pairs no theme can lift to 4.5:1 (kFixed): the platform or the app fixes a
// colour or an opacity in them. SampleThemeTest holds the theme's pairs to their ratio; DrawnContrastWalk
// finds the pairs the screens draw and holds each to 4.5:1 or to a row of kFixed.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/foundation/Value.h"
#include "tests/support/render/Contrast.h"
#include "platform/UsingPlatform.h"

namespace theme_pairs {

using contrast::Rgb;

inline constexpr const char* kWhite = "ffffff";
inline constexpr const char* kOrange = "f68e42";      // the launch screen's and the chooser's own orange
inline constexpr const char* kBadgeGreen = "2eaa78";  // the app's pictures of a right answer
inline constexpr const char* kBadgeRed = "e65046";    // the app's pictures of a wrong answer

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

// A theme slot's colour (a name with "_") from the theme's colour table, or six hex digits.
inline Rgb colour(const Value& theme, const std::string& name) {
    if (name.find('_') == std::string::npos) return contrast::parse(name);
    const Value hex = theme[name];
    EXPECT_TRUE(hex.isText()) << name;
    return contrast::parse(hex.isText() ? hex.text() : "000000");
}

// The pair's text and ground as the pixels show them.
struct Seen {
    Rgb text;
    Rgb ground;
};

inline Seen seen(const Pair& pair, const Value& theme) {
    using contrast::over;
    const Rgb under = colour(theme, pair.under);
    const Rgb ground = over(colour(theme, pair.ground.colour), pair.ground.alpha, under);
    const Rgb text = over(colour(theme, pair.text.colour), pair.text.alpha, ground);
    return Seen{over(text, pair.group, under), over(ground, pair.group, under)};
}

inline double ratio(const Pair& pair, const Value& theme) {
    const Seen s = seen(pair, theme);
    return contrast::ratio(s.text, s.ground);
}

inline std::string describe(const Pair& pair) {
    char line[96];
    std::snprintf(line, sizeof line, "%s@%.1f on %s@%.1f%s", pair.text.colour, pair.text.alpha, pair.ground.colour,
                  pair.ground.alpha * pair.group, pair.group < 1 ? " (bar)" : "");
    return line;
}

// The pairs no theme can lift to 4.5:1, because the platform or the app fixes a colour or an opacity in
// them, with the ratio each has as drawn.
struct Fixed {
    Pair pair;
    double ratio;
    const char* fixedBy;
};

inline const Fixed kFixed[] = {
    {{{"bgcolor_1", 0.5}, {kWhite}, kWhite, 1, "typed text and the chosen city in the account forms"},
     3.08,
     "half opacity: black itself reaches 3.98"},
    {{{"808080"}, {"bgcolor_6"}, kWhite, 1, "the analysis total on a right answer's bar"}, 3.30, "the app's grey"},
    {{{"808080"}, {"bgcolor_5"}, kWhite, 1, "the analysis total on a wrong answer's bar"}, 3.16, "the app's grey"},
    {{{kOrange}, {"bgcolor_6"}, kWhite, 1, "a pressed 登录 or 游客访问 on the chooser"}, 1.98, "the chooser's orange"},
    {{{kWhite}, {kOrange}, kWhite, 1, "注册 on the chooser"}, 2.37, "the chooser's orange"},
    {{{kOrange}, {kWhite}, kWhite, 1, "登录 and 游客访问 on the chooser"}, 2.37, "the chooser's orange"},
    {{{"808080"},
      {kWhite},
      kWhite,
      1,
      "question counters' totals, the choosers' rows, the editors' fields, the about screen's version, the "
      "recommend card, a list's last caption, the test intro, refresh captions"},
     3.95,
     "the app's and the platform's grey"},
    {{{"808080"}, {kWhite, 0.92}, "bgcolor_2", 1, "the profile's nickname on its pill (username_bg) on the header"},
     3.45,
     "the app's grey on the app's pill"},
    {{{"808080"}, {"f7f7f7"}, kWhite, 1, "the author's name in the analysis and the note detail, the test's figures"},
     3.69,
     "the app's grey on the app's page grey"},
    {{{"808080"}, {"f1f1f1"}, kWhite, 1, "the author's name under a practice question"},
     3.50,
     "the app's grey on the practice page"},
    {{{"808080"}, {"f4f4f4"}, kWhite, 1, "the about screen's text"}, 3.59, "the app's grey on the about screen"},
    {{{"808080"}, {"efeff4"}, kWhite, 1, "the last caption of a paged list's footer"},
     3.45,
     "the platform's grey on the lists' grey"},
    {{{"ff0000"}, {"f1f1f1"}, kWhite, 1, "the user's answer in a practice question's answer line"},
     3.54,
     "the app's red on the practice page"},
    {{{"ff0000"}, {"f7f7f7"}, kWhite, 1, "the user's answer in the analysis's answer line"},
     3.73,
     "the app's red on the app's page grey"},
    {{{"aaaaaa"}, {"f1f1f1"}, kWhite, 1, "the author's introduction under a practice question"},
     2.06,
     "the app's light grey on the practice page"},
    {{{"aaaaaa"}, {"f7f7f7"}, kWhite, 1, "the author's introduction in the analysis and the note detail"},
     2.17,
     "the app's light grey on the app's page grey"},
    {{{kWhite}, {"aaaaaa"}, kWhite, 1, "the SMS code button while it counts down"}, 2.32, "the app's waiting grey"},
    {{{"aaaaaa"},
      {kWhite},
      kWhite,
      1,
      "the author's introduction on a report, the guides' authors and times, an exam not yet open, a note "
      "editor's placeholder"},
     2.32,
     "the platform's light grey"},
    {{{"b3b3b3"}, {kWhite}, kWhite, 1, "placeholders of the fields"}, 2.10, "the platform's placeholder"},
    {{{"b3b3b3", 0.5}, {kWhite}, kWhite, 1, "placeholders of the account forms' fields, which are at half opacity"},
     1.41,
     "half opacity of the platform's placeholder"},
    {{{"919191"}, {"f7f7f7"}, kWhite, 1, "titles of the tabs not chosen"}, 2.94, "the platform's tab bar"},
    {{{kWhite}, {"ff3b30"}, kWhite, 1, "a tab's badge"}, 3.55, "the platform's badge"},
    {{{kWhite}, {"61be68"}, kWhite, 1, "the success banner"}, 2.31, "the platform's banner"},
    {{{kWhite}, {"de4a45"}, kWhite, 1, "the error banner"}, 4.06, "the platform's banner"},
    {{{"007aff"}, {kWhite}, kWhite, 1, "an alert's buttons, the city list's index letters"},
     4.02,
     "the platform's tint"},
    {{{"007aff"}, {"f6f6f6"}, kWhite, 1, "index letters over the city list's section titles"},
     3.72,
     "the platform's tint"},
    // The app's answer pictures carry their letters and numbers in white, or in their green on a pale green.
    {{{kWhite}, {kBadgeGreen}, kWhite, 1, "an answered number on the answer sheet (dp_r), a right option's letter"},
     2.94,
     "the app's answer pictures"},
    {{{kWhite}, {kBadgeRed}, kWhite, 1, "a wrong number on the answer sheet (dp_w), a wrong option's letter"},
     3.75,
     "the app's answer pictures"},
    {{{kBadgeGreen}, {"def4e9"}, kWhite, 1, "a right option's letter in a wrong answer, in the analysis (ddc_)"},
     2.55,
     "the app's answer pictures"},
};

}  // namespace theme_pairs
