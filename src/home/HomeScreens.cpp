#include "home/HomeScreens.h"

#include "core/ScreenRegistry.h"
#include "home/LeftView.h"
#include "home/PlaceholderViewController.h"

void registerHomeScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    for (const char* name : {"ViewController", "TestViewController", "GuideViewController", "tempPersonalViewController"}) {
        registry.registerScreen(name, [name](const Value& inputs) {
            return std::make_shared<PlaceholderViewController>(name, inputs);
        });
    }
    registry.setSideMenuFactory([] { return LeftView::create(); });
}
