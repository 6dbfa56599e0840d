/*
 * This is the base screen for navigation stacks. loadView sets the white view, the optional "返回"
 * title label and the back arrow bound to pop, then creates the banner route. pop walks back
 * inside the embedded web view while it has history. Otherwise it restores the status bar and the
 * navigation bar, then pops one level or to the root. The user-record update shows its indicator
 * over the navigation view. On success it pops before showing banners, which still arrive because
 * the route remembered the tab bar.
 */
#include "core/ChildTwoViewController.h"

#include "core/Theme.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "platform/UsingPlatform.h"

namespace {

void toggleStatusBar(bool animated) {
    // The new style is the opposite of the current one, so two calls restore the original; the
    // previous style is never remembered.
    Application& app = Application::shared();
    app.setStatusBarStyle(app.statusBarStyle() == StatusBarStyle::Default ? StatusBarStyle::LightContent
                                                                          : StatusBarStyle::Default,
                          animated);
}

}  // namespace

ChildTwoViewController::ChildTwoViewController() = default;
ChildTwoViewController::~ChildTwoViewController() = default;

std::shared_ptr<ChildTwoViewController> ChildTwoViewController::sharedSelf() { return self<ChildTwoViewController>(); }

void ChildTwoViewController::loadView() {
    ViewController::loadView();
    view()->setBackgroundColor(Color::white());

    // Read only here, so setSetNavStyle takes effect only if it is called before the view loads.
    if (setNavStyle_) {
        auto title = std::make_shared<Label>(Rect(0, 0, view()->frame().width(), 44));
        title->setBackgroundColor(std::nullopt);
        title->setText("返回");
        title->setFont(Font::system(17));
        // The text colour is set only when the theme defines fontcolor_1; otherwise the label
        // keeps its default.
        if (auto color = Theme::colourIfSet(Theme::fontcolor_1)) title->setTextColor(*color);
        navigationItem()->setTitleView(title);
    }

    auto back = std::make_shared<Button>(Rect(0, 0, kBackArrowWidth, kBackArrowHeight));
    back->setBackgroundImage(Image::named("arrow_whrite"));
    // The button holds only a weak reference, so the arrow does not keep the screen alive, and a
    // tap after the screen is gone does nothing.
    std::weak_ptr<ViewController> weak = weak_from_this();
    back->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
        if (auto self = std::static_pointer_cast<ChildTwoViewController>(weak.lock())) self->pop();
    });
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withCustomView(back));
    // Built once the screen exists as a shared object, and noted again in viewWillAppear, when it
    // may be inside a tab bar.
    banners_ = BannerRoute(shared_from_this());
}

void ChildTwoViewController::pop() {
    // The web page takes the back tap only while webBool_ is set, a web view is attached and it
    // has history. In that case the screen stays.
    if (webBool_ && backWebView_ && backWebView_->canGoBack()) {
        backWebView_->goBack();
        return;
    }
    // The status bar is restored even when there is no navigation controller to pop.
    if (changeStatus_) toggleStatusBar(true);
    const std::shared_ptr<NavigationController> navigation = navigationController();
    if (!navigation) return;
    // The bar is set to backHiddenNav_ without animation before the animated pop, so the screen
    // below appears with that state.
    navigation->setNavigationBarHidden(backHiddenNav_, false);
    if (popToRoot_child_) {
        navigation->popToRootViewController(true);
    } else {
        navigation->popViewController(true);
    }
}

void ChildTwoViewController::changeStatusAction() { toggleStatusBar(false); }

void ChildTwoViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    banners_.host();  // notes the tab bar the screen is shown in, for banners raised after it leaves
}

std::shared_ptr<BannerHost> ChildTwoViewController::bannerHost() const { return banners_.host(); }

void ChildTwoViewController::showErrorMessageWithString(const std::string& text) { banners_.showError(text); }

void ChildTwoViewController::showSuccessMessageWithString(const std::string& text) { banners_.showSuccess(text); }

void ChildTwoViewController::updateUserInfoWithDictionary(const Value& changes) {
    // Captured strongly by every callback, so the screen lives until the reply is handled.
    const std::shared_ptr<ChildTwoViewController> self = sharedSelf();
    // Through the screen's own banner method, which a screen may extend (the city list puts its choice back).
    auto notSaved = [self](const std::string& text) { self->showErrorMessageWithString(text); };
    UserRecordUpdate(changes)
        .indicatorOn(indicatorHost())
        .send(
            [self](const UserRecordUpdate::Saved& saved) {
                // Pops first and shows the banners after, relying on the banner route's remembered
                // tab bar.
                self->pop();
                for (const std::string& text : saved.texts) self->showSuccessMessageWithString(text);
            },
            notSaved, notSaved);
}

std::shared_ptr<View> ChildTwoViewController::indicatorHost() const {
    const std::shared_ptr<NavigationController> navigation = navigationController();
    // Null when the screen is not on a navigation stack.
    return navigation ? navigation->view() : nullptr;
}
