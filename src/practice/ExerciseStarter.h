#pragma once
// The one way into practice, for every opener (home's knowledge-point rows and banners, the knowledge-point
// page, the question-suite project, the books, the reports' suggestions):
//   starExeWithParams  asks `create_exercise_suit` (a home banner's command: the function it names) for a
//                      new suite and pushes the practice screen on it;
//   resumeExeWithData  takes a decoded `get_exercise_suit` reply and pushes the practice screen where the
//                      user stopped.
// Both push "YDCSViewController" (through the screen registry, tab bar hidden) on the opener's navigation
// controller, or raise a banner on the opener's tab bar: "暂无数据" for an empty suite (or a resume
// position the suite lacks), the service's error_msg for a refusal, "似乎已断开与互联网的连接" without a
// reply. Nothing is retried.
//
// Openers of other subsystems may also start them by name through ScreenRegistry::runAction:
//   "starExeWithParams"  inputs {"params": the create_exercise_suit parameters,
//                                "ispop": leaving practice pops one level (true) or to the root (false),
//                                "hudOnNavigation": the indicator on the navigation controller's view (true,
//                                the reports) or on the tab bar controller's (false, the default)}
//   "resumeExeWithData"  inputs {"reply": the decoded get_exercise_suit reply,
//                                "afterTestReport": the opener is the test report (the navigation bar
//                                hides, the status bar turns dark)}
// The practice screen is made with the inputs {"dataDic": the reply's data, "ispop", "needSetData": true
// for a resumed suite}.
#include <memory>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class View;
class ViewController;
}  // namespace platform

class ExerciseStarter {
public:
    static constexpr const char* kScreenName = "YDCSViewController";
    static constexpr const char* kStartAction = "starExeWithParams";
    static constexpr const char* kResumeAction = "resumeExeWithData";
    static constexpr const char* kNoData = "暂无数据";
    static constexpr const char* kCreateFunction = "create_exercise_suit";
    static constexpr const char* kResumeFunction = "get_exercise_suit";

    static void starExeWithParams(const Value& params, std::shared_ptr<View> progressView, bool ispop,
                                  const std::shared_ptr<ViewController>& opener,
                                  std::string_view function = kCreateFunction);
    static void resumeExeWithData(const Value& reply, const std::shared_ptr<ViewController>& opener,
                                  bool afterTestReport = false);

    // Registers both operations by the names above.
    static void registerActions();

private:
    static void push(const Value& data, bool ispop, bool resumed, const std::shared_ptr<ViewController>& opener);
};
