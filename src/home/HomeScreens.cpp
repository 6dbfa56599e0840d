#include "home/HomeScreens.h"

#include "core/PlaceholderViewController.h"
#include "core/ScreenRegistry.h"
#include "home/AboutViewController.h"
#include "home/CustomViewController.h"
#include "home/IntroduceView.h"
#include "home/LeftView.h"
#include "home/ShareViewController.h"
#include "home/ViewController.h"

void registerHomeScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    for (const char* name : {"TestViewController", "GuideViewController", "tempPersonalViewController"}) {
        registry.registerScreen(
            name, [name](const Value& inputs) { return std::make_shared<PlaceholderViewController>(name, inputs); });
    }
    registry.registerScreen("ViewController", [](const Value&) { return std::make_shared<home::ViewController>(); });
    registry.registerScreen("CustomViewController", [](const Value&) { return CustomViewController::create(); });
    registry.registerScreen("AboutViewController", [](const Value& inputs) {
        auto screen = std::make_shared<AboutViewController>();
        screen->setDataDic(inputs["dataDic"]);
        return screen;
    });
    registry.registerScreen("ShareViewController", [](const Value& inputs) {
        auto screen = std::make_shared<ShareViewController>();
        screen->setUserInfo(inputs["userInfo"]);
        return screen;
    });
    registry.setSideMenuFactory([] { return LeftView::create(); });
    registry.setIntroPagesFactory([] { return IntroduceView::create(); });
}
