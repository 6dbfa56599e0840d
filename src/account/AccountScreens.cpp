#include "account/AccountScreens.h"

#include "account/ChooseLoginVC.h"
#include "account/tempPersonalViewController.h"
#include "core/PlaceholderViewController.h"
#include "core/ScreenRegistry.h"

void registerAccountScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen("ChooseLoginVC", [](const Value&) { return std::make_shared<ChooseLoginVC>(); });
    registry.registerScreen("tempPersonalViewController",
                            [](const Value&) { return std::make_shared<tempPersonalViewController>(); });
    for (const char* name : {"GuideRegisterViewController", "LoginViewController", "AreaListViewController"}) {
        registry.registerScreen(name, [name](const Value& inputs) {
            return std::make_shared<PlaceholderViewController>(name, inputs);
        });
    }
}
