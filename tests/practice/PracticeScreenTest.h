#pragma once
// The practice screen opened through the exercise starter on a small suite of its own, in a tab bar, over
// loopback on the manual clock.
//   group 1: plain q1 (single, B; a key point "kp-7", an analysis, one other note) | a long material with
//            q2 (single, A) and q3 (true/false, t)
//   group 2: plain q4 (single, A)
#include <string>

#include "tests/support/ui/StandInScreen.h"
#include "core/ScreenRegistry.h"
#include "practice/ExerciseStarter.h"
#include "practice/MaterialPage.h"
#include "practice/PracticeScreens.h"
#include "practice/YDCSViewController.h"
#include "tests/core/CoreScreenTest.h"

namespace practice_screen {

inline std::string longMaterial() {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "甲公司为增值税一般纳税人，2024年3月购入原材料一批，取得增值税专用发票。";
    return text;
}

inline Value suite() {
    const std::string notes =
        R"("notes": {"me": [{"time_text": "", "content": "还没有笔记，点击“添加笔记”记下思路"}]})";
    return Value::fromJson(R"({"suitdata": {"id": 601, "title": "会计概述 专项练习", "last_group": 0, "last_infos": 0,
      "last_question": 0, "groups": [
      {"title": "第一组", "infos": [
        {"info_status": false, "questions": [{"qid": 41, "no": 1, "no_g": 1, "type": 1, "correct": ["B"], "is_collect": 1,
          "content": "下列各项中，属于会计基本假设的是？",
          "opt": [{"k": "A", "c": "历史成本"}, {"k": "B", "c": "会计主体"}, {"k": "C", "c": "权责发生制"}],
          "analyze": {"content": "会计基本假设包括会计主体、持续经营、会计分期和货币计量。", "by": {"n": "李老师", "intro": "中级会计师"}},
          "points": [{"id": "kp-7", "n": "会计基本假设"}],
          "notes": {"me": [{"time_text": "", "content": "还没有笔记"}],
                    "other": [{"author_name": "王同学", "time_text": "昨天", "content": "四个假设要记牢"}]}}]},
        {"info_status": true, "info": {"title": "资料", "content": ")" +
                           longMaterial() + R"("}, "questions": [
          {"qid": 42, "no": 2, "no_g": 2, "type": 1, "correct": ["A"], "content": "购入原材料应借记？",
           "opt": [{"k": "A", "c": "原材料"}, {"k": "B", "c": "库存商品"}], )" +
                           notes + R"(},
          {"qid": 43, "no": 3, "no_g": 3, "type": 3, "correct": ["t"], "content": "进项税额可以抵扣。",
           "opt": [{"k": "t", "c": "正确"}, {"k": "f", "c": "错误"}], )" +
                           notes + R"(}]}]},
      {"title": "第二组", "infos": [
        {"info_status": false, "questions": [{"qid": 44, "no": 4, "no_g": 1, "type": 1, "correct": ["A"],
          "content": "企业应当以权责发生制为基础进行会计确认。", "opt": [{"k": "A", "c": "对"}, {"k": "B", "c": "错"}], )" +
                           notes + R"(}]}]}]}})");
}

class PracticeScreenTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerPracticeScreens();
        ScreenRegistry::shared().registerScreen("CompleteDataVC", [](const Value& inputs) {
            return std::make_shared<StandInScreen>("CompleteDataVC", inputs);
        });
        showInTabBar();
    }

    // Starts practice on the suite and waits for its pages.
    std::shared_ptr<YDCSViewController> open(Value data = suite()) {
        service.reply("create_exercise_suit", FixtureReply::ok(std::move(data)));
        service.reply("submit_exercise_answer", FixtureReply::ok(Value(true)));
        ExerciseStarter::starExeWithParams(
            Value::dictionary({{"exercises_type", "zxlx"}, {"exercises_option", "[1002]"}}), nullptr, false,
            navigation->topViewController());
        settle();
        driver.advance(1);
        return std::dynamic_pointer_cast<YDCSViewController>(navigation->topViewController());
    }
    // Taps a row of the shown page by its text and lets the screen move on.
    void tapText(const std::string& text) {
        const DriverResult tapped = driver.tap(text);
        ASSERT_TRUE(tapped.ok()) << text << ": " << tapped.message();
        driver.advance(1);
    }
    std::string counterText(YDCSViewController& screen) {
        const auto counter = screen.session().counter();
        return counter.group + counter.item + counter.total;
    }
};

}  // namespace practice_screen
