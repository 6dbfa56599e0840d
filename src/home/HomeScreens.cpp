#include "home/HomeScreens.h"

#include "core/PlaceholderViewController.h"
#include "core/ScreenRegistry.h"
#include "home/CustomViewController.h"
#include "home/IntroduceView.h"
#include "home/LeftView.h"

void registerHomeScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    for (const char* name : {"ViewController", "TestViewController", "GuideViewController", "tempPersonalViewController"}) {
        registry.registerScreen(name, [name](const Value& inputs) {
            return std::make_shared<PlaceholderViewController>(name, inputs);
        });
    }
    registry.registerScreen("CustomViewController", [](const Value&) { return CustomViewController::create(); });
    registry.setSideMenuFactory([] { return LeftView::create(); });
    registry.setIntroPagesFactory([] { return IntroduceView::create(); });
}
