/*
 * Shared fixture for the home tests, built on CoreScreenTest. The constructor starts a page server
 * that answers /web/<word> with a page naming that word. SetUp registers the home and practice
 * screens and sets the colour model. It stores exam E1, whose subject S1 has two chapters and
 * whose S2 has none, with the user on E1/S1 in city 1101. Base data points feedback at the page
 * server, and the four home loads get default replies. Cases change these records or replies
 * before they call showHome, which wraps a fresh home screen in a navigation stack, a tab bar and
 * a key window, then runs the loop.
 */
#pragma once
// Home on the manual clock against the fixture service: a user of exam "E1", subject "S1" with two
// chapters (a short and a long name), the home and practice screens registered as the app registers them
// at start, and home as the root of a tab bar that hosts banners. Banner pages come from a small loopback page server.

#include <string>

#include "core/ColorConfig.h"
#include "core/ColorModel.h"
#include "core/RecordStore.h"
#include "home/HomeScreens.h"
#include "home/ViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Popup.h"
#include "practice/PracticeScreens.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/support/fixture/TestServer.h"
#include "platform/UsingPlatform.h"

class HomeScreenTest : public CoreScreenTest {
protected:
    // Long enough that its row is taller: the view test expects 95 for this row against 85 for a
    // short name.
    static constexpr const char* kLongName = "第一章 总论及会计基本假设与会计信息质量要求的全部内容";

    HomeScreenTest() {
        // The pattern captures one word after /web/ and puts it in the page body as
        // request.matches[1], so /web/feedback is a real page.
        pages.handlers().Get(R"(/web/(\w+))", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("<html><body><p>banner " + std::string(request.matches[1]) + "</p></body></html>",
                                 "text/html; charset=utf-8");
        });
        // Started in the constructor so that pages.url can be used when SetUp builds the base
        // data.
        pages.start();
    }

    void SetUp() override {
        CoreScreenTest::SetUp();
        registerHomeScreens();
        registerPracticeScreens();
        // The view test expects label runs in 131313, 333333 and 777777, taken from these keys.
        ColorConfig::shared().setColorModel(ColorModel::colorWithDict(Value::dictionary({{"fontcolor_3", "333333"},
                                                                                         {"fontcolor_7", "777777"},
                                                                                         {"fontcolor_8", "888888"},
                                                                                         {"fontcolor_9", "999999"},
                                                                                         {"fontcolor_13", "131313"},
                                                                                         {"bgcolor_2", "2b9ad6"}})));
        // Chapter 101 has kp 3 and two sub-points. Chapter 102's id keeps a trailing space, and
        // the practise-button case expects it to reach the request unchanged as "[102 ]".
        const Value chapters =
            Value::array({Value::dictionary({{"id", "101"}, {"n", "会计概述"}, {"kp", 3}, {"points", subPoints()}}),
                          Value::dictionary({{"id", "102 "}, {"n", kLongName}})});
        const Value exams = Value::array({Value::dictionary(
            {{"k", "E1"},
             {"n", "初级会计职称"},
             {"subjects",
              Value::array({Value::dictionary({{"k", "S1"}, {"n", "初级会计实务"}, {"points", chapters}}),
                            Value::dictionary({{"k", "S2"}, {"n", "经济法基础"}, {"points", Value::array()}})})}})});
        // Home's title comes from this structure: the stored subject S1 is shown as 初级会计实务.
        RecordStore::shared().set(RecordStore::kMainInfo, Value::dictionary({{"exam_structure", exams}}));
        RecordStore::shared().set(RecordStore::kUserInfo,
                                  Value::dictionary({{"exam", "E1"}, {"subject", "S1"}, {"city", "1101"}}));
        baseData = Value::dictionary({{"placeholder_text", Value::dictionary({{"pfk_bt", "喜欢就评个分吧"},
                                                                              {"pfk_mshp", "马上好评"},
                                                                              {"pfk_qtyj", "吐槽一下"},
                                                                              {"pfk_yhzs", "以后再说"}})},
                                      {"webview_url", Value::dictionary({{"feedback", pages.url("/web/feedback")}})}});
        RecordStore::shared().set(RecordStore::kBaseData, baseData);
        // With open_comment_box at "0", no rating prompt is offered unless a case stores "1".
        setBaseUserInfo(Value::dictionary({{"uid", "u7"}, {"open_comment_box", "0"}}));
        // A later visit unless a case says otherwise.
        UserDefaults::standard().setObject("showLeft", Value("YES"));
        // Default replies for the four loads. get_adv_project returns no projects,
        // get_home_suggest returns no banners, and the user info matches the stored E1/S1.
        service.reply("get_situation", FixtureReply::ok(situation()));
        service.reply("get_adv_project", FixtureReply::ok(Value::array()));
        service.reply("get_home_suggest", FixtureReply::ok(Value::dictionary({{"suggests", Value::array()}})));
        service.reply("get_userinfo", FixtureReply::ok(Value::dictionary({{"exam", "E1"}, {"subject", "S1"}})));
    }

    // Two sub-points for chapter 101. The second carries an empty points list of its own.
    static Value subPoints() {
        return Value::array({Value::dictionary({{"id", "1011"}, {"n", "会计要素"}}),
                             Value::dictionary({{"id", "1012"}, {"n", "会计等式"}, {"points", Value::array()}})});
    }
    // Only chapter 101 has figures: 40 done, tot_r 50 (a half bar) and 5 wrong with 2
    // consolidated. Chapter 102 has no entry, so it shows a grey 0 and an empty bar. The totals
    // 12, 3 and 4 show as 12道, 3道 and 4条.
    static Value situation() {
        const Value first = Value::dictionary({{"id", "101"},
                                               {"exe_c", 40},
                                               {"exe_r", 35},
                                               {"wro_r", ""},
                                               {"tot_r", 50},
                                               {"wro_t", 5},
                                               {"wro_c", 2},
                                               {"points", Value::array({Value::dictionary({{"id", "1011"},
                                                                                           {"exe_c", 9},
                                                                                           {"exe_r", 70},
                                                                                           {"wro_r", 80},
                                                                                           {"tot_r", 25},
                                                                                           {"wro_t", 0},
                                                                                           {"wro_c", 0}})})}});
        return Value::dictionary(
            {{"subjects", Value::array({Value::dictionary({{"k", "S1"}, {"points", Value::array({first})}})})},
             {"user_wrongs", 12},
             {"user_collect", 3},
             {"user_note", 4}});
    }
    static void setBaseUserInfo(const Value& record) { RecordStore::shared().set(RecordStore::kBaseUserInfo, record); }
    // Sets one suggestion per path, each at the page server, in place of the get_home_suggest
    // reply. Only loads made after this call see it.
    void setBanners(const std::vector<std::string>& paths) {
        Value list = Value::array();
        for (const auto& path : paths) list.append(Value::dictionary({{"url", pages.url(path)}}));
        service.reply("get_home_suggest", FixtureReply::ok(Value::dictionary({{"suggests", list}})));
    }

    // Moves the manual clock by `seconds`, which runs timers that fall due, such as the prompt's
    // half-second delay.
    static void advance(double seconds) { RunLoop::main().advance(seconds); }

    // Home as the root of a tab bar's first stack, shown and settled (unless `settled` is false: a case
    // that holds work in flight runs the loop itself).
    std::shared_ptr<home::ViewController> showHome(bool settled = true) {
        // Every call builds a new home screen, navigation stack and window. A second call
        // therefore builds home again from whatever the store holds then.
        homeScreen = std::make_shared<home::ViewController>();
        auto tabBar = std::make_shared<BannerTabBarController>();
        navigation = NavigationController::create(homeScreen);
        tabBar->setViewControllers({navigation});
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();  // key before its root loads, as the launch does
        window->setRootViewController(tabBar);
        // Runs the work already queued on the main loop once, so the window shows home even when
        // `settled` is false.
        RunLoop::main().runPending();
        if (settled) settle();
        return homeScreen;
    }

    TestServer pages;
    Value baseData;
    std::shared_ptr<home::ViewController> homeScreen;
};
