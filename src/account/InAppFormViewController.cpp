/*
 * Supplies the shared pieces of the in-app forms: the form placed under a title, the view that
 * carries the indicator, and a sign-in chain that is built lazily and kept by the screen.
 */
#include "account/InAppFormViewController.h"

#include "account/TabBarEntry.h"
#include "core/AppNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/UsingPlatform.h"

AccountFormFields& InAppFormViewController::buildForm(const std::string& title, Rect frame) {
    setTitle(title);
    return placeForm(frame);
}

std::shared_ptr<View> InAppFormViewController::tabBarView() {
    const std::shared_ptr<TabBarController> tabs = tabBarController();
    // Falls back to the screen's own view when no tab bar holds the screen.
    return tabs ? tabs->view() : view();
}

SmsCodeButton::Config InAppFormViewController::codeButtonConfig(const std::string& function) {
    return SmsCodeButton::forScreen(shared_from_this(), function, nullptr, SmsCodeButton::Indicator::ScreenView,
                                    weakAction(&InAppFormViewController::endEditingAction));
}

LoginBootstrap& InAppFormViewController::chain() {
    if (chain_) return *chain_;
    // The end action holds the screen weakly, so the chain the screen keeps does not keep the
    // screen alive; the notification is posted even when the screen is gone.
    std::weak_ptr<ViewController> weak = weak_from_this();
    LoginBootstrap::Road held = road(tabBarView());
    held.finished = [weak] {
        if (auto self = weak.lock()) {
            if (auto navigation = self->navigationController()) navigation->popToRootViewController(true);
        }
        NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    };
    held.commit = LoginBootstrap::Commit::AllAtEnd;
    held.endDelay = TabBarEntry::kReturnDelay;
    chain_ = LoginBootstrap::make(std::move(held));
    return *chain_;
}
