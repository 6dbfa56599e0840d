#include "account/AccountScreens.h"

#include "account/AreaListViewController.h"
#include "account/ChooseLoginVC.h"
#include "account/GuideRegisterViewController.h"
#include "account/LoginViewController.h"
#include "account/searchPwdViewController.h"
#include "core/ScreenRegistry.h"

void registerAccountScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen("ChooseLoginVC", [](const Value&) { return std::make_shared<ChooseLoginVC>(); });
    registry.registerScreen("LoginViewController", [](const Value&) { return std::make_shared<LoginViewController>(); });
    registry.registerScreen("searchPwdViewController",
                            [](const Value&) { return std::make_shared<searchPwdViewController>(); });
    registry.registerScreen("AreaListViewController", ScreenRegistry::Factory([](const ScreenInputs& inputs) {
                                return std::make_shared<AreaListViewController>(inputs);
                            }));
    registry.registerScreen("GuideRegisterViewController",
                            [](const Value&) { return std::make_shared<GuideRegisterViewController>(); });
}
