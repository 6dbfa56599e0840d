#include "catalogue/PracticeOpener.h"

#include "core/ApiCall.h"
#include "core/BannerRoute.h"
#include "core/PlaceholderViewController.h"
#include "core/ScreenRegistry.h"
#include "practice/SuiteReply.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

void PracticeOpener::startExercise(const std::shared_ptr<ViewController>& screen, const std::string& type,
                                   const std::string& pointId) {
    callSuite(screen, kCreateFunction,
              Value::dictionary({{"exercises_type", type}, {"exercises_option", "[" + pointId + "]"}}), false);
}

void PracticeOpener::callSuite(const std::shared_ptr<ViewController>& screen, const std::string& function,
                               const Value& params, bool resume) {
    std::shared_ptr<View> hud;
    if (auto tabBar = screen->tabBarController()) hud = tabBar->view();
    std::weak_ptr<ViewController> weak = screen;
    ApiCall(function, params)
        .forScreen(screen)
        .indicatorOn(hud)
        .send([weak, resume, banners = BannerRoute(screen)](const Value& data) {
            if (SuiteReply(data).isEmpty()) {
                banners.showError(kNoData);
                return;
            }
            if (auto shown = weak.lock()) openPractice(shown, data, resume);
        });
}

void PracticeOpener::openPractice(const std::shared_ptr<ViewController>& screen, const Value& data, bool resume) {
    auto navigation = screen->navigationController();
    if (!navigation) return;
    const Value inputs = Value::dictionary({{"dataDic", data}, {"ispop", false}, {"needSetData", resume}});
    auto practice = ScreenRegistry::shared().makeScreen(kPracticeScreen, inputs);
    if (!practice) practice = std::make_shared<PlaceholderViewController>(kPracticeScreen, inputs);
    practice->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(practice, true);
}
