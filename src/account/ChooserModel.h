#pragma once
// The launch chooser's decisions, without a view: which intro pages open (the first-launch guide, one
// scheduled template or none, with the launch counts and the last showing it keeps), when the start-up
// data is in (the third "loadsuccess", one more while the guide is up), and then whether the user goes
// straight to the tab bar (registered or guest) or is offered the three choices.
//
// A scheduled template is chosen among those with max_times of at least 1 whose date window holds
// today, the highest priority first and the earliest on a tie; its launch is counted in intrtimesinfo
// before the interval since the last showing is tested, so a launch the interval holds back still
// counts.

#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class ChooserModel {
public:
    static constexpr const char* kGuideKey = "Guide";
    static constexpr const char* kLastTimeKey = "lasttime";

    struct Intro {
        enum class Kind { None, Guide, Scheduled };
        Kind kind = Kind::None;
        Value pages;  // the page names (the guide's own pictures) or the template's pages
    };
    enum class Next { Wait, EnterTabBar, ShowChoices };

    // The waiting text under the splash.
    static std::string waitingText();
    // The intro pages to open at launch. A scheduled page is counted and its showing noted here.
    static Intro chooseIntro();
    // The guide is up: its closing is one more "loadsuccess" to wait for.
    void guideShown() { notificationNum_ -= 1; }

    // A "loadsuccess": Wait until the start-up data is in; then the API settings of the common
    // information are put in place and the stored user record decides.
    Next loadSucceeded();
    // The device-binding page for the stored common information and this device; none without an
    // address or for one that is not a web page.
    static std::optional<std::string> bindingPageAddress();

    int notificationNum() const { return notificationNum_; }

    // Whole days (or, with `second`, whole seconds) from `fromDate` to `toDate`, read as "yyyy/MM/dd"
    // (or "yyyy-MM-dd HH:mm:ss") in local time. Nothing when either text cannot be read.
    static std::optional<long long> getDaysWithToDate(const std::string& toDate, const std::string& fromDate,
                                                      bool second);

private:
    // The template to count today, or missing.
    static Value chooseTemplate(const Value& templates);
    // Raises the template's launch count in intrtimesinfo; false when it has used up its max_times.
    static bool countShowing(const Value& chosen);
    static bool intervalHasPassed(const Value& chosen);

    int notificationNum_ = 0;
};
