/*
 * Registers one factory per home-shell screen name with the shared screen registry, plus separate
 * factories for the side menu and the intro pages. Each factory takes the opening inputs and
 * copies only the keys its screen reads into that screen before returning it. The factories built
 * on make_shared return a new screen on every call. Until this runs, none of these names resolves
 * through this code.
 */
#include "home/HomeScreens.h"

#include "core/ScreenRegistry.h"
#include "home/AboutViewController.h"
#include "home/CustSegmentViewController.h"
#include "home/CustomViewController.h"
#include "home/GuideViewController.h"
#include "home/IntroduceView.h"
#include "home/LeftView.h"
#include "home/NewsViewController.h"
#include "home/ShareViewController.h"
#include "home/ViewController.h"

void registerHomeScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen("ViewController", [](const Value&) { return std::make_shared<home::ViewController>(); });
    registry.registerScreen("CustomViewController", [](const Value&) { return CustomViewController::create(); });
    registry.registerScreen("AboutViewController", [](const Value& inputs) {
        auto screen = std::make_shared<AboutViewController>();
        // The whole "dataDic" value is handed over as it is; missing or malformed input is left
        // for the about screen to handle.
        screen->setDataDic(inputs["dataDic"]);
        return screen;
    });
    registry.registerScreen("ShareViewController", [](const Value& inputs) {
        auto screen = std::make_shared<ShareViewController>();
        screen->setUserInfo(inputs["userInfo"]);
        return screen;
    });
    registry.registerScreen("GuideViewController",
                            [](const Value&) { return std::make_shared<GuideViewController>(); });
    // Opened by no screen of the app: reached through the registry alone (tests, the scripted mode's `open`).
    registry.registerScreen("CustSegmentViewController",
                            [](const Value&) { return std::make_shared<CustSegmentViewController>(); });
    registry.registerScreen("NewsViewController", [](const Value& inputs) {
        auto news = std::make_shared<NewsViewController>();
        // Only "api_key" is read, converted to text with shownText before it reaches the page.
        news->setApi_key(inputs["api_key"].shownText());
        return news;
    });
    // The side menu and the intro pages are not opened by name; the core asks these two factories
    // for them directly.
    registry.setSideMenuFactory([] { return LeftView::create(); });
    registry.setIntroPagesFactory([] { return IntroduceView::create(); });
}
