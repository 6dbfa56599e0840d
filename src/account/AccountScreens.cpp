#include "account/AccountScreens.h"

#include "account/ChooseLoginVC.h"
#include "account/ModifyCityVC.h"
#include "account/ModifyNameVC.h"
#include "account/PersonalDetailsVC.h"
#include "account/tempPersonalViewController.h"
#include "core/PlaceholderViewController.h"
#include "core/ScreenRegistry.h"

void registerAccountScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen("ChooseLoginVC", [](const Value&) { return std::make_shared<ChooseLoginVC>(); });
    registry.registerScreen("tempPersonalViewController",
                            [](const Value&) { return std::make_shared<tempPersonalViewController>(); });
    registry.registerScreen("PersonalDetailsVC", [](const Value&) { return std::make_shared<PersonalDetailsVC>(); });
    registry.registerScreen("ModifyCityVC", [](const Value&) { return std::make_shared<ModifyCityVC>(); });
    registry.registerScreen("ModifyNameVC", [](const Value& inputs) {
        auto screen = std::make_shared<ModifyNameVC>();
        if (!inputs["nickName"].isBlank()) screen->setNickName(inputs["nickName"].text());
        return screen;
    });
    for (const char* name : {"GuideRegisterViewController", "LoginViewController", "AreaListViewController"}) {
        registry.registerScreen(name, [name](const Value& inputs) {
            return std::make_shared<PlaceholderViewController>(name, inputs);
        });
    }
}
