/*
 * Registers each account screen under its type name, with a factory that the registry calls with
 * the screen's inputs. Most factories ignore their inputs; the guest-completion, city-picker and
 * name-editor factories read theirs.
 */
#include "account/AccountScreens.h"

#include "account/AreaListViewController.h"
#include "account/ChooseLoginVC.h"
#include "account/CompleteDataVC.h"
#include "account/GuideRegisterViewController.h"
#include "account/LoginViewController.h"
#include "account/searchPwdViewController.h"
#include "account/ModifyCityVC.h"
#include "account/ModifyNameVC.h"
#include "account/OldLoginVC.h"
#include "account/OldSearchPwdVC.h"
#include "account/PersonalDetailsVC.h"
#include "account/tempPersonalViewController.h"
#include "core/ScreenRegistry.h"

void registerAccountScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen("ChooseLoginVC", [](const Value&) { return std::make_shared<ChooseLoginVC>(); });
    registry.registerScreen("LoginViewController",
                            [](const Value&) { return std::make_shared<LoginViewController>(); });
    registry.registerScreen("searchPwdViewController",
                            [](const Value&) { return std::make_shared<searchPwdViewController>(); });
    registry.registerScreen("OldLoginVC", [](const Value&) { return std::make_shared<OldLoginVC>(); });
    registry.registerScreen("OldSearchPwdVC", [](const Value&) { return std::make_shared<OldSearchPwdVC>(); });
    registry.registerScreen("CompleteDataVC", [](const Value& inputs) {
        auto screen = std::make_shared<CompleteDataVC>();
        // Both flags are read from the inputs dictionary and set on the new screen before it is
        // handed back to the registry's caller.
        screen->setHiddenLogin(inputs["hiddenLogin"].boolValue());
        screen->setNeedChangeStatus(inputs["needChangeStatus"].boolValue());
        return screen;
    });
    // Wrapped in ScreenRegistry::Factory, this factory takes the whole ScreenInputs rather than a
    // Value. That lets the picker's constructor read both the `isTemp` value and the `cityBlock`
    // callback.
    registry.registerScreen("AreaListViewController", ScreenRegistry::Factory([](const ScreenInputs& inputs) {
                                return std::make_shared<AreaListViewController>(inputs);
                            }));
    registry.registerScreen("GuideRegisterViewController",
                            [](const Value&) { return std::make_shared<GuideRegisterViewController>(); });
    registry.registerScreen("tempPersonalViewController",
                            [](const Value&) { return std::make_shared<tempPersonalViewController>(); });
    registry.registerScreen("PersonalDetailsVC", [](const Value&) { return std::make_shared<PersonalDetailsVC>(); });
    registry.registerScreen("ModifyCityVC", [](const Value&) { return std::make_shared<ModifyCityVC>(); });
    registry.registerScreen("ModifyNameVC", [](const Value& inputs) {
        auto screen = std::make_shared<ModifyNameVC>();
        // A blank or absent nick name leaves setNickName uncalled; otherwise the value's shown
        // text is passed in.
        if (!inputs["nickName"].isBlank()) screen->setNickName(inputs["nickName"].shownText());
        return screen;
    });
}
