/*
 * Holds the tab screens and the selected index, and keeps three things in step with them: the
 * bar's items and highlighted button, which child's view sits in the container, and the appearance
 * calls of the outgoing and incoming screens. Each change of list or selection ends in
 * showSelected and updateTabBarVisibility, and both lead to layoutContent, which frames the bar at
 * the bottom and the shown view above it or behind it. Selection changes send appearance calls
 * only while the controller is appearing or has appeared.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/TabBarItem.h"

namespace platform {

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}
TabBarController::~TabBarController() = default;

void TabBarController::loadView() {
    auto container = std::make_shared<ContainerView>(Screen::main().bounds());
    container->on_layout = bindWeak(this, &TabBarController::layoutContent);
    tabBar_->on_tap = bindWeak(this, &TabBarController::selectTabByUser);
    container->addSubview(tabBar_);
    setView(container);
    // Tabs set before the view existed were not shown then, because showSelected returns when no
    // view is loaded, so the selected child's view is added here.
    showSelected();
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool /*animated*/) {
    std::vector<std::shared_ptr<ViewController>> tabs;
    for (auto& c : controllers) {
        // Drops nulls, this controller and repeats, and keeps each screen at its first place: {A,
        // null, B, A} becomes {A, B}.
        if (c && c.get() != this && std::find(tabs.begin(), tabs.end(), c) == tabs.end()) tabs.push_back(std::move(c));
    }
    // Read before tabs_ is replaced, so it still names the outgoing screen.
    auto oldSelected = selectedViewController();
    const auto state = appearanceState();
    const bool shown = state == AppearanceState::Appeared || state == AppearanceState::Appearing;

    auto keptIt = std::find(tabs.begin(), tabs.end(), oldSelected);
    const bool selectionKept = oldSelected && keptIt != tabs.end();
    // A selected screen that survives stays shown and gets no appearance calls; otherwise it hears
    // will-disappear before it can be detached below.
    if (!selectionKept && shown) notifyWillDisappear(oldSelected, false);
    for (const auto& old : tabs_) {
        if (std::find(tabs.begin(), tabs.end(), old) == tabs.end()) detachChild(old, false);
    }
    for (const auto& c : tabs) {
        if (std::find(tabs_.begin(), tabs_.end(), c) != tabs_.end()) continue;
        if (c->parent()) c->removeFromParent();
        attachChild(c);
    }
    tabs_ = std::move(tabs);
    // For example, old [A, B, C] with B selected and new [C, B] gives 1; a new list without B
    // gives 0, and an empty list gives -1.
    selected_ = selectionKept ? static_cast<int>(keptIt - tabs_.begin()) : (tabs_.empty() ? -1 : 0);
    refreshItems();
    showSelected();
    updateTabBarVisibility();
    // Same order as setSelectedIndex: the incoming screen's will-appear comes before the outgoing
    // one's did-disappear, and did-appear is sent only once the controller has fully appeared.
    if (!selectionKept && shown) {
        notifyWillAppear(selectedViewController(), false);
        notifyDidDisappear(oldSelected, false);
        if (state == AppearanceState::Appeared) notifyDidAppear(selectedViewController(), false);
    }
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    return selected_ >= 0 && selected_ < static_cast<int>(tabs_.size()) ? tabs_[selected_] : nullptr;
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    auto it = std::find(tabs_.begin(), tabs_.end(), controller);
    if (it != tabs_.end()) setSelectedIndex(static_cast<int>(it - tabs_.begin()));
}

void TabBarController::setSelectedIndex(int index) {
    // Reselecting the current tab returns early, so no appearance calls are repeated.
    if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) return;
    auto from = selectedViewController();
    selected_ = index;
    auto to = selectedViewController();
    const auto state = appearanceState();
    const bool shown = state == AppearanceState::Appeared || state == AppearanceState::Appearing;
    if (shown) notifyWillDisappear(from, false);
    tabBar_->setSelectedIndex(selected_);
    showSelected();
    updateTabBarVisibility();
    if (shown) {
        notifyWillAppear(to, false);
        notifyDidDisappear(from, false);
        if (state == AppearanceState::Appeared) notifyDidAppear(to, false);
    }
}

bool TabBarController::selectTabByUser(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return false;
    auto chosen = tabs_[index];
    auto d = delegate();
    if (d && !d->shouldSelectViewController(*this, chosen)) return false;
    // The delegate is asked and told even for a tap on the tab that is already shown.
    if (index == selected_) {
        // Choosing the shown tab again takes its stack back to the root.
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(chosen)) nav->popToRootViewController(true);
    } else {
        setSelectedIndex(index);
    }
    if (d) d->didSelectViewController(*this, chosen);
    return true;
}

void TabBarController::updateTabBarVisibility() {
    bool hide = false;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController())) {
        const auto& stack = nav->viewControllers();
        // Any screen in the stack, not only the top one, that hides the bottom bar hides it.
        hide = std::any_of(stack.begin(), stack.end(), [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
    }
    tabBar_->setHidden(hide);
    layoutContent();
}

void TabBarController::showSelected() {
    const auto& container = viewIfLoaded();
    if (!container) return;
    auto selected = selectedViewController();
    std::shared_ptr<View> selectedView = selected ? selected->view() : nullptr;
    auto old = shownView_.lock();
    // The old view is removed only while it is still in this container, and the new one goes below
    // the bar so the bar stays on top.
    if (old && old != selectedView && old->superview() == container) old->removeFromSuperview();
    if (selectedView) container->insertSubviewBelow(selectedView, tabBar_);
    shownView_ = selectedView;
    layoutContent();
}

void TabBarController::layoutContent() {
    const auto& container = viewIfLoaded();
    if (!container) return;
    const Rect b = container->bounds();
    // For example, a 320 x 568 container puts the bar at y 519, 49 high, even while the bar is
    // hidden.
    tabBar_->setFrame(Rect(0, b.height() - TabBar::kHeight, b.width(), TabBar::kHeight));
    // A translucent bar lets the content run underneath, as on the phone.
    const bool barTakesRoom = !tabBar_->isHidden() && !tabBar_->isTranslucent();
    if (auto shown = shownView_.lock(); shown && shown->superview() == container) {
        // In that example an opaque visible bar leaves the content 519 high; a translucent or
        // hidden bar leaves it the full 568.
        shown->setFrame(Rect(0, 0, b.width(), b.height() - (barTakesRoom ? TabBar::kHeight : 0)));
    }
}

void TabBarController::refreshItems() {
    std::vector<std::shared_ptr<TabBarItem>> items;
    items.reserve(tabs_.size());
    for (const auto& c : tabs_) items.push_back(c->tabBarItem());
    tabBar_->setItems(std::move(items));
    tabBar_->setSelectedIndex(selected_);
}

void TabBarController::childTabBarItemChanged(const ViewController& /*child*/) { refreshItems(); }

std::vector<std::shared_ptr<ViewController>> TabBarController::childrenForAppearance() const {
    if (auto selected = selectedViewController()) return {selected};
    return {};
}

}  // namespace platform
