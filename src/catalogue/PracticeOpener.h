#pragma once
// Starts or resumes a practice suite for a screen and opens the practice screen on it. The practice
// screen is reached through the screen registry as "YDCSViewController", made with the inputs
//   {"dataDic": the reply's data, "ispop": false, "needSetData": true when the suite reopens where it was
//    left} (a resumed suite rebuilds its earlier answers from dataDic). Until practice registers that screen, a
// placeholder of that name stands in.
//
// The call goes out with the indicator over the tab bar; a suite without questions (an empty suitdata)
// shows "暂无数据", a refusal the service's error_msg and no reply "似乎已断开与互联网的连接".

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform { class ViewController; }

class PracticeOpener {
public:
    static constexpr const char* kPracticeScreen = "YDCSViewController";
    static constexpr const char* kCreateFunction = "create_exercise_suit";
    static constexpr const char* kNoData = "暂无数据";

    // create_exercise_suit with {exercises_type: type, exercises_option: "[pointId]"}.
    static void startExercise(const std::shared_ptr<ViewController>& screen, const std::string& type,
                              const std::string& pointId);
    // `function` with `params`; `resume` when the reply is a suite to reopen where it was left.
    static void callSuite(const std::shared_ptr<ViewController>& screen, const std::string& function,
                          const Value& params, bool resume);
    // Pushes the practice screen on `data` onto the screen's navigation stack, bottom bar hidden.
    static void openPractice(const std::shared_ptr<ViewController>& screen, const Value& data, bool resume);
};
