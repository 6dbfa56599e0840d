/*
 * Sends create_test_suit with the request's parameters. When the reply holds a suite, it pushes a
 * YDStartTestVC with the reply and the request's title onto the opener's navigation stack.
 */
#include "catalogue/TestSuitOpener.h"

#include "catalogue/TestSuitRequest.h"
#include "core/ApiCall.h"
#include "core/BannerRoute.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "practice/SuiteReply.h"
#include "practice/YDStartTestVC.h"
#include "platform/UsingPlatform.h"

void TestSuitOpener::open(const TestSuitRequest& request, const std::shared_ptr<ViewController>& opener) {
    // A null opener sends nothing. The indicator goes on the tab bar controller's view, or gets
    // nullptr when there is none.
    if (!opener) return;
    std::shared_ptr<View> hud;
    if (auto tabBar = opener->tabBarController()) hud = tabBar->view();
    ApiCall(TestSuitRequest::kFunction, request.params())
        .indicatorOn(hud)
        .forScreen(opener)
        .send([opener, titName = request.titName()](const Value& data) {
            if (SuiteReply(data).isEmpty()) {
                BannerRoute(opener).showError(kNoData);
                return;
            }
            auto navigation = opener->navigationController();
            // Without a navigation controller the reply is dropped silently.
            if (!navigation) return;
            auto test = std::make_shared<YDStartTestVC>();
            test->setHidesBottomBarWhenPushed(true);
            test->setDataDic(data);
            test->setTitName(titName);
            navigation->pushViewController(test, true);
        });
}
