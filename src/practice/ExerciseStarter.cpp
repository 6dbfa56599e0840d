/*
 * Sends the suite requests through ApiCall and pushes the practice screen that the screen registry
 * makes; both paths end in push, which needs the opener's navigation controller. Errors go to a
 * banner routed from the opener. Other subsystems can reach the two operations by name only after
 * registerActions has run.
 */
#include "practice/ExerciseStarter.h"

#include "core/ApiCall.h"
#include "core/BannerRoute.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "practice/PracticeResume.h"
#include "practice/SuiteReply.h"
#include "platform/UsingPlatform.h"

void ExerciseStarter::starExeWithParams(const Value& params, std::shared_ptr<View> progressView, bool ispop,
                                        const std::shared_ptr<ViewController>& opener, std::string_view function) {
    ApiCall(function, params)
        .forScreen(opener)
        .indicatorOn(std::move(progressView))
        .send([opener, ispop](const Value& data) {
            // The lambda holds `opener` and `ispop` by value for use when the reply arrives. An
            // empty suite stops here with the no-data banner.
            if (SuiteReply(data).isEmpty()) {
                BannerRoute(opener).showError(kNoData);
                return;
            }
            push(data, ispop, false, opener);
        });
}

void ExerciseStarter::resumeExeWithData(const Value& reply, const std::shared_ptr<ViewController>& opener,
                                        bool afterTestReport) {
    // The status is checked first, so a refused reply is never read as a suite; its message comes
    // from the reply alone.
    if (!reply["status"].boolValue()) {
        BannerRoute(opener).showError(ApiReply{reply, {}}.error_msg());
        return;
    }
    // A resume position the suite does not have is refused like an empty suite.
    if (!PracticeResume::build(SuiteReply::fromReply(reply))) {
        BannerRoute(opener).showError(kNoData);
        return;
    }
    // The test-report extras (navigation bar hidden with animation, default status bar style)
    // follow the push; without an opener they are skipped.
    push(reply["data"], false, true, opener);
    if (!afterTestReport || !opener) return;
    if (auto navigation = opener->navigationController()) navigation->setNavigationBarHidden(true, true);
    Application::shared().setStatusBarStyle(StatusBarStyle::Default);
}

void ExerciseStarter::push(const Value& data, bool ispop, bool resumed, const std::shared_ptr<ViewController>& opener) {
    auto navigation = opener ? opener->navigationController() : nullptr;
    // With no opener or navigation controller, or when the registry makes no screen, nothing is
    // pushed and no banner is shown.
    if (!navigation) return;
    auto screen = ScreenRegistry::shared().makeScreen(
        kScreenName, Value::dictionary({{"dataDic", data}, {"ispop", ispop}, {"needSetData", resumed}}));
    if (!screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void ExerciseStarter::registerActions() {
    auto& registry = ScreenRegistry::shared();
    registry.registerAction(kStartAction, [](const Value& inputs, const std::shared_ptr<ViewController>& opener) {
        std::shared_ptr<View> hud;
        // When the controller chosen for the indicator is missing, the request is still sent, with
        // no indicator.
        if (opener && inputs["hudOnNavigation"].boolValue()) {
            if (auto navigation = opener->navigationController()) hud = navigation->view();
        } else if (opener) {
            if (auto tabs = opener->tabBarController()) hud = tabs->view();
        }
        starExeWithParams(inputs["params"], hud, inputs["ispop"].boolValue(), opener);
    });
    registry.registerAction(kResumeAction, [](const Value& inputs, const std::shared_ptr<ViewController>& opener) {
        resumeExeWithData(inputs["reply"], opener, inputs["afterTestReport"].boolValue());
    });
}
