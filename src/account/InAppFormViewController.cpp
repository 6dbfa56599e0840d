#include "account/InAppFormViewController.h"

#include "account/TabBarEntry.h"
#include "core/AppNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/UsingPlatform.h"

AccountFormFields& InAppFormViewController::buildForm(const std::string& title, Rect frame) {
    setTitle(title);
    form_ = AccountFormFields::make(view(), frame);
    return *form_;
}

void InAppFormViewController::viewWillDisappear(bool animated) {
    ChildTwoViewController::viewWillDisappear(animated);
    endEditingAction();
}

void InAppFormViewController::endEditingAction() {
    if (form_) form_->endEditing();
}

std::shared_ptr<View> InAppFormViewController::tabBarView() {
    const std::shared_ptr<TabBarController> tabs = tabBarController();
    return tabs ? tabs->view() : view();
}

SmsCodeButton::Config InAppFormViewController::codeButtonConfig(const std::string& function) {
    return SmsCodeButton::forScreen(shared_from_this(), function, nullptr, SmsCodeButton::Banners::ThroughTabBar,
                                    SmsCodeButton::Indicator::ScreenView,
                                    weakAction(std::static_pointer_cast<InAppFormViewController>(shared_from_this()),
                                               &InAppFormViewController::endEditingAction));
}

LoginBootstrap& InAppFormViewController::chain() {
    if (chain_) return *chain_;
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto screen = [weak] { return std::static_pointer_cast<InAppFormViewController>(weak.lock()); };
    LoginBootstrap::Road road;
    road.hudView = tabBarView();
    road.showFailure = [screen](const std::string& text) {
        if (auto self = screen()) self->showErrorMessageWithString(text);
    };
    road.finished = [screen] {
        if (auto self = screen()) {
            if (auto navigation = self->navigationController()) navigation->popToRootViewController(true);
        }
        NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    };
    road.commit = LoginBootstrap::Commit::AllAtEnd;
    road.endDelay = TabBarEntry::kReturnDelay;
    chain_ = LoginBootstrap::make(std::move(road));
    return *chain_;
}
