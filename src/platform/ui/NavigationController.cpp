/*
 * Manages a stack of child view controllers. The top one's view sits in the container just beneath
 * the bar, and the bar's items mirror the stack from bottom to top. Push, pop, popTo and
 * setViewControllers change stack_ first. They then go through transition, or through replaceStack
 * when the top does not change, which refreshes the shown view, the bar and the tab bar.
 * Appearance callbacks follow this controller's own appearance state. Removed controllers are
 * detached at once, but finishDetach runs only after their did-disappear. Animated changes delay
 * that finishing step by kTransitionDuration on the main run loop and count it in transitions_.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Application.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

namespace platform {

namespace {
bool contains(const std::vector<std::shared_ptr<ViewController>>& list, const std::shared_ptr<ViewController>& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}
}  // namespace

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root) {
    auto nav = std::make_shared<NavigationController>();
    // A null root leaves the stack empty.
    if (root) nav->setViewControllers({std::move(root)});
    return nav;
}

NavigationController::NavigationController()
    : bar_(std::make_shared<NavigationBar>()), backSwipe_(std::make_shared<PanGestureRecognizer>()) {}
NavigationController::~NavigationController() = default;

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) return presented;
    return topViewController();
}

void NavigationController::loadView() {
    auto container = std::make_shared<ContainerView>(Screen::main().bounds());
    container->on_layout = bindWeak(this, &NavigationController::layoutContent);
    bar_->on_back = bindWeak(this, [](NavigationController& nav) { nav.popViewController(true); });
    container->addSubview(bar_);
    // The swipe is refused once the controller is gone, since weak no longer locks.
    backSwipe_->on_shouldBegin = [weak = weak_from_this()](GestureRecognizer&) {
        auto self = std::static_pointer_cast<NavigationController>(weak.lock());
        return self && self->backSwipeMayBegin();
    };
    backSwipe_->addAction(bindWeak(this, &NavigationController::backSwiped));
    backSwipe_->setLeadingEdgeWidth(kEdgeWidth);
    container->addGestureRecognizer(backSwipe_);
    setView(container);
    // The stack may have been set before the view existed. showTop and layoutContent return early
    // with no view, so the content is set up here.
    showTop();
    updateBar();
    layoutContent();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    // Null, this controller itself, and a controller already on the stack are ignored, so each
    // controller appears on the stack once.
    if (!controller || controller.get() == this || contains(stack_, controller)) return;
    // A controller is taken from any other parent before it is attached here.
    if (controller->parent()) controller->removeFromParent();
    auto from = topViewController();
    stack_.push_back(controller);
    attachChild(controller);
    transition(from, controller, {}, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    // The root is never popped: with zero or one controller, this returns null.
    if (stack_.size() < 2) return nullptr;
    auto popped = stack_.back();
    stack_.pop_back();
    detachChild(popped, true);
    // The popped controller is marked as moving from its parent before its disappear notifications
    // go out.
    setMovingFromParent(popped, true);
    transition(popped, topViewController(), {popped}, animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    // A controller that is not on the stack, or is already on top, changes nothing and gives an
    // empty result.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    auto from = topViewController();
    // Everything above the target is removed, bottom to top: popping A, B, C, D to B removes C and
    // D.
    std::vector<std::shared_ptr<ViewController>> removed(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    for (const auto& r : removed) {
        detachChild(r, true);
        setMovingFromParent(r, true);
    }
    transition(from, controller, removed, animated);
    return removed;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    std::vector<std::shared_ptr<ViewController>> stack;
    for (auto& c : controllers) {
        // The first occurrence wins: [A, B, A] becomes [A, B].
        if (c && c.get() != this && !contains(stack, c)) stack.push_back(std::move(c));
    }
    replaceStack(std::move(stack), animated);
}

void NavigationController::replaceStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated) {
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> removed;
    // Controllers in both stacks stay attached and are not attached again.
    for (const auto& old : stack_) {
        if (!contains(stack, old)) removed.push_back(old);
    }
    for (const auto& r : removed) {
        detachChild(r, true);
        setMovingFromParent(r, true);
    }
    for (const auto& c : stack) {
        if (contains(stack_, c)) continue;
        if (c->parent()) c->removeFromParent();
        attachChild(c);
    }
    stack_ = std::move(stack);
    auto to = topViewController();
    // When the top is unchanged, no appearance callbacks are sent. For example, [A, B] to [C, B]
    // detaches A and attaches C, and B stays shown.
    if (from != to) {
        transition(from, to, removed, animated);
        return;
    }
    showTop();
    updateBar();
    updateTabBar();
    for (const auto& r : removed) finishDetach(r);
}

void NavigationController::transition(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to,
                                      std::vector<std::shared_ptr<ViewController>> removed, bool animated) {
    showTop();
    updateBar();
    updateTabBar();

    const auto state = appearanceState();
    if (state == AppearanceState::Disappeared || state == AppearanceState::Disappearing) {
        // Not on screen: nobody appears; a screen already told it is leaving finishes leaving.
        if (state == AppearanceState::Disappearing) notifyDidDisappear(from, false);
        for (const auto& r : removed) finishDetach(r);
        return;
    }

    // Changes made while this controller is still appearing are never animated.
    const bool animate = animated && state == AppearanceState::Appeared;
    notifyWillDisappear(from, animate);
    if (to) {
        notifyWillAppear(to, animate);
        if (on_willShowViewController) on_willShowViewController(to, animate);
    }
    // While this controller is itself still appearing, its own did-appear reaches the new top later.
    const bool sendDidAppear = state == AppearanceState::Appeared;
    // finish holds from and to by value, so both outlive a delayed finish even after they leave
    // the stack.
    auto finish = [from, to, removed = std::move(removed), animate, sendDidAppear] {
        notifyDidDisappear(from, animate);
        if (sendDidAppear) notifyDidAppear(to, animate);
        for (const auto& r : removed) finishDetach(r);
    };
    if (!animate) {
        finish();
        return;
    }
    ++transitions_;
    std::weak_ptr<NavigationController> weak = self<NavigationController>();
    // The weak pointer lets the controller be destroyed during the delay; finish still runs, and
    // only the counter update is skipped.
    RunLoop::main().after(kTransitionDuration, [weak, finish] {
        if (auto self = weak.lock()) --self->transitions_;
        finish();
    });
}

void NavigationController::showTop() {
    const auto& container = viewIfLoaded();
    if (!container) return;
    auto top = topViewController();
    std::shared_ptr<View> topView = top ? top->view() : nullptr;
    auto old = shownView_.lock();
    // The old view is removed only while it is still in this container; a view the app moved
    // elsewhere is left alone.
    if (old && old != topView && old->superview() == container) old->removeFromSuperview();
    // Inserted below the bar, so the bar stays in front of the content.
    if (topView) container->insertSubviewBelow(topView, bar_);
    shownView_ = topView;
    layoutContent();
}

Rect NavigationController::contentFrame() const {
    const auto& container = viewIfLoaded();
    Rect bounds = container ? container->bounds() : Screen::main().bounds();
    double top = 0;
    // An opaque, visible bar pushes the content down by the status bar plus 44. With a status bar
    // of 20 and bounds 667 tall, the content is (0, 64, w, 603). A translucent or hidden bar lets
    // the content run the full height.
    if (!barHidden_ && !bar_->isTranslucent()) top = Application::shared().statusBarHeight() + NavigationBar::kHeight;
    return Rect(0, top, bounds.width(), std::max(0.0, bounds.height() - top));
}

void NavigationController::layoutContent() {
    const auto& container = viewIfLoaded();
    if (!container) return;
    // The bar always sits below the status bar; hiding it only toggles its hidden flag.
    bar_->setFrame(
        Rect(0, Application::shared().statusBarHeight(), container->bounds().width(), NavigationBar::kHeight));
    bar_->setHidden(barHidden_);
    if (auto shown = shownView_.lock(); shown && shown->superview() == container) shown->setFrame(contentFrame());
}

void NavigationController::updateBar() {
    std::vector<std::shared_ptr<NavigationItem>> items;
    items.reserve(stack_.size());
    for (const auto& c : stack_) items.push_back(c->navigationItem());
    bar_->setItems(std::move(items));
}

void NavigationController::updateTabBar() {
    if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();
}

// The animated flag is ignored; the change is immediate.
void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    barHidden_ = hidden;
    layoutContent();
}

void NavigationController::applyPreferredBarHidden(const std::shared_ptr<ViewController>& controller) {
    if (controller) setNavigationBarHidden(controller->prefersNavigationBarHidden(), false);
}

bool NavigationController::backSwipeMayBegin() const {
    const auto& container = viewIfLoaded();
    if (stack_.size() < 2 || isTransitioning() || !container) return false;
    const Point moved = backSwipe_->translationInView(container);
    // The drag must go right and be more horizontal than vertical: (30, 10) passes, while (30,
    // −30) and (−5, 0) fail.
    if (moved.x <= 0 || std::fabs(moved.y) >= moved.x) return false;
    if (!stack_.back()->isInteractivePopDisabled()) return true;
    // The start point is the current location minus the translation. When the top screen disables
    // interactive pop, only a swipe that started within kEdgeWidth of the left edge, with
    // systemBackSwipe_ set, may begin.
    const double startX = backSwipe_->locationInView(container).x - moved.x;
    return systemBackSwipe_ && startX <= kEdgeWidth;
}

void NavigationController::backSwiped() {
    const auto& container = viewIfLoaded();
    if (backSwipe_->state() != GestureState::Ended || !container) return;
    const double moved = backSwipe_->translationInView(container).x;
    const double speed = backSwipe_->velocityInView(container).x;
    // A pop happens after a drag of a third of the width (125 points on a 375-wide view) or a
    // flick of at least kFlickSpeed.
    if (moved >= container->bounds().width() / 3 || speed >= kFlickSpeed) popViewController(true);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const {
    // Only the top controller receives appearance callbacks forwarded from this one.
    if (stack_.empty()) return {};
    return {stack_.back()};
}

}  // namespace platform
