/*
 * Sends home's and the catalogue's practice requests to ExerciseStarter, passing the screen's tab
 * bar view, or null outside a tab bar, for the indicator. Only a resume goes through ApiCall
 * first; its reply is then handed to the starter's resume.
 */
#include "catalogue/PracticeOpener.h"

#include "core/ApiCall.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"
#include "practice/ExerciseStarter.h"

namespace {
std::shared_ptr<View> tabBarView(const std::shared_ptr<ViewController>& screen) {
    auto tabBar = screen->tabBarController();
    return tabBar ? tabBar->view() : nullptr;
}
}  // namespace

void PracticeOpener::startExercise(const std::shared_ptr<ViewController>& screen, const std::string& type,
                                   const std::string& pointId) {
    // The point id is wrapped in brackets, so "12" is sent as "[12]".
    ExerciseStarter::starExeWithParams(
        Value::dictionary({{"exercises_type", type}, {"exercises_option", "[" + pointId + "]"}}), tabBarView(screen),
        false, screen);
}

void PracticeOpener::callSuite(const std::shared_ptr<ViewController>& screen, const std::string& function,
                               const Value& params, bool resume) {
    if (!resume) {
        ExerciseStarter::starExeWithParams(params, tabBarView(screen), false, screen, function);
        return;
    }
    // Refusals and lost connections get the call's own banners; a reply that passed is a resumable suite.
    std::weak_ptr<ViewController> weak = screen;
    ApiCall(function, params).forScreen(screen).indicatorOn(tabBarView(screen)).send([weak](const Value& data) {
        if (auto shown = weak.lock())
            ExerciseStarter::resumeExeWithData(Value::dictionary({{"status", true}, {"data", data}}), shown);
    });
}
