#pragma once
// A guest's personal centre inside the tab bar, and the completion screen its last row opens, with the
// in-app sign-in screens behind it, against the fixture service.

#include <memory>
#include <string>
#include <utility>

#include "account/CompleteDataVC.h"
#include "platform/ui/TextField.h"
#include "tests/account/PersonalScreenTest.h"
#include "platform/UsingPlatform.h"

class GuestCompletionTest : public PersonalScreenTest {
protected:
    // A guest (uid 3, no phone number); `is_login` shows the completion screen's sign-in link.
    static Value guest(int isLogin = 1) {
        Value record = with(registered(), "bool", "1");
        record.set("mobile", "");
        record.set("uid", "3");
        record.set("is_login", isLogin);
        return record;
    }
    template <typename T>
    std::shared_ptr<T> top() const {
        return std::dynamic_pointer_cast<T>(personalStack()->topViewController());
    }
    // The guest's personal centre, then its last row "完善登录资料".
    std::shared_ptr<CompleteDataVC> openCompletion(const Value& record = guest()) {
        openPersonalCentre(record);
        for (int i = 0; i < 3 && !driver.shows("完善登录资料"); ++i) driver.swipe(SwipeDirection::Up);
        tapAndWait("完善登录资料");
        advance(1);
        return top<CompleteDataVC>();
    }
    // Sets the texts of the fields with these tags.
    static void fill(const std::shared_ptr<ViewController>& screen,
                     std::initializer_list<std::pair<int, std::string>> texts) {
        for (const auto& [tag, text] : texts) {
            std::dynamic_pointer_cast<TextField>(screen->view()->viewWithTag(tag))->setText(text);
        }
    }
    std::string lastBanner() const { return driver.banners().empty() ? "" : driver.banners().back().title; }
    static Value stored(const char* name) { return AppUtils::getConfigureWithName(name); }
};
