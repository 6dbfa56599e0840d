// The scheduled intro choice of the launch chooser on a later launch (the guide already seen): which
// template is counted, whether its pages show, and what is remembered.

#include "account/ChooseLoginVC.h"

#include "home/IntroduceView.h"
#include "platform/foundation/DateFormatter.h"
#include "tests/account/ChooserTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Checks how the launch chooser picks among the stored intro templates on a later launch. Each
// case resets the clock, the guide flag, lasttime and both config files, and writes the case's
// templates, counts and last-shown time. It then advances a minute and launches. Afterwards it
// compares the IntroduceView count on the window, the intrtimesinfo counts and lasttime against
// the case. Template dates are built with day relative to the manual clock, so the windows stay
// right whatever base time the clock starts at.
constexpr double kDay = 86400;

// offset 0 is today and -1 is yesterday, formatted as yyyy/MM/dd.
std::string day(int offset) { return DateFormatter::format("yyyy/MM/dd", RunLoop::main().now() + offset * kDay); }

// A single page with an empty image, enough for a template to have something to show.
Value page() { return Value::array({Value::dictionary({{"img", ""}})}); }

// Defaults: priority 1, five showings, no interval, one page.
Value intro(const std::string& key, int from, int to, Value priority = 1, Value maxTimes = 5, Value interval = 0,
            Value pages = page()) {
    return Value::dictionary({{"k", key},
                              {"max_times", maxTimes},
                              {"from_date", day(from)},
                              {"to_date", day(to)},
                              {"priority", priority},
                              {"time_interval", interval},
                              {"pages", pages}});
}

struct Case {
    std::string name;
    Value templates;                     // missing: no intropage file
    Value counts;                        // missing: no intrtimesinfo file
    std::optional<double> lastShownAgo;  // seconds before now; none: lasttime never set
    Value countsAfter;                   // missing: the file stays missing
    bool shown;
};

class ScheduledIntroTest : public ChooserTest {};

TEST_F(ScheduledIntroTest, ChoosesCountsAndSpacesTheTemplates) {
    const Value none;
    // Priority and max_times appear both as numbers and as strings, e.g. priority "7" beats 3.
    // With the extra minute, lastShownAgo 600 means 660 seconds since the last showing, under a
    // 3600 interval. A lastShownAgo of -2 days puts lasttime in the future, and its distance still
    // exceeds the interval.
    const Case cases[] = {
        {"window holds today at both ends",
         Value::array({intro("a", 0, 0)}),
         none,
         {},
         Value::dictionary({{"a", 1}}),
         true},
        {"window starts tomorrow", Value::array({intro("a", 1, 3)}), none, {}, none, false},
        {"window ended yesterday", Value::array({intro("a", -3, -1)}), none, {}, none, false},
        {"equal priorities: the earliest wins",
         Value::array({intro("a", -1, 1, 5), intro("b", -1, 1, 5)}),
         none,
         {},
         Value::dictionary({{"a", 1}}),
         true},
        {"the highest priority wins",
         Value::array({intro("a", -1, 1, 3), intro("b", -1, 1, "7")}),
         none,
         {},
         Value::dictionary({{"b", 1}}),
         true},
        {"max_times below 1 is never chosen",
         Value::array({intro("a", -1, 1, 1), intro("b", -1, 1, 9, 0)}),
         none,
         {},
         Value::dictionary({{"a", 1}}),
         true},
        {"second of two showings",
         Value::array({intro("a", -1, 1, 1, 2)}),
         Value::dictionary({{"a", 1}}),
         {},
         Value::dictionary({{"a", 2}}),
         true},
        {"showings used up",
         Value::array({intro("a", -1, 1, 1, "2")}),
         Value::dictionary({{"a", 2}}),
         {},
         Value::dictionary({{"a", 2}}),
         false},
        {"interval passed", Value::array({intro("a", -1, 1, 1, 5, 3600)}), none, 2 * kDay + 5,
         Value::dictionary({{"a", 1}}), true},
        {"interval holds the page back but the launch counts", Value::array({intro("a", -1, 1, 1, 2, 3600)}),
         Value::dictionary({{"a", 1}}), 600, Value::dictionary({{"a", 2}}), false},
        {"interval measured either way", Value::array({intro("a", -1, 1, 1, 5, 3600)}), none, -2 * kDay,
         Value::dictionary({{"a", 1}}), true},
        {"other templates keep their counts",
         Value::array({intro("b", -1, 1)}),
         Value::dictionary({{"a", 2}}),
         {},
         Value::dictionary({{"a", 2}, {"b", 1}}),
         true},
        {"empty pages show nothing but count",
         Value::array({intro("a", -1, 1, 1, 5, 0, Value::array())}),
         none,
         {},
         Value::dictionary({{"a", 1}}),
         false},
        {"no templates", Value::array(), none, {}, none, false},
        {"no intropage file", none, none, {}, none, false},
        {"unreadable dates are no window",
         Value::array({Value::dictionary(
             {{"k", "a"}, {"max_times", 3}, {"from_date", "soon"}, {"to_date", day(1)}, {"pages", page()}})}),
         none,
         {},
         none,
         false},
    };
    // One base time for all cases, so each lastShownAgo is measured from the same point.
    const double base = ManualClock().now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh clock per case undoes the previous case's one-minute advance.
        RunLoop::main().setClock(std::make_shared<ManualClock>(base));
        UserDefaults::standard().setObject("Guide", true);
        UserDefaults::standard().removeObject("lasttime");
        AppUtils::removeConfigureWithName("intropage");
        AppUtils::removeConfigureWithName("intrtimesinfo");
        if (c.templates.exists())
            AppUtils::setConfigure("intropage", Value::dictionary({{"intropage_templates", c.templates}}));
        if (c.counts.exists()) AppUtils::setConfigure("intrtimesinfo", c.counts);
        std::string lasttime;
        if (c.lastShownAgo) {
            // lasttime uses dashes and a time of day, unlike the slash dates of the templates.
            lasttime = DateFormatter::format("yyyy-MM-dd HH:mm:ss", base - *c.lastShownAgo);
            UserDefaults::standard().setObject("lasttime", lasttime);
        }
        // The page shows on the next launch a minute later.
        RunLoop::main().advance(60);
        launchChooser();

        EXPECT_EQ(onWindow<IntroduceView>().size(), c.shown ? 1u : 0u);
        EXPECT_EQ(AppUtils::getConfigureWithName("intrtimesinfo"), c.countsAfter);
        const auto stored = UserDefaults::standard().stringForKey("lasttime");
        if (c.shown) {
            // A shown page stores lasttime as AppUtils::getNowTimeSecond. Otherwise lasttime stays
            // as the case set it, or absent.
            EXPECT_EQ(stored, AppUtils::getNowTimeSecond());
        } else {
            EXPECT_EQ(stored.value_or(""), lasttime);
        }
        EXPECT_EQ(chooser->notificationNum(), 0);  // a scheduled page is no extra notification
        // Removing the overlays keeps one case's page from being counted in the next.
        for (const auto& overlay : onWindow<IntroduceView>()) overlay->removeFromSuperview();
    }
}

}  // namespace
