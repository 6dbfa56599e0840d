/*
 * Runs a screen's life: it builds the view lazily with a guard against re-entry, keeps parent and
 * child links, routes modal presentation through a window, and steps through the appearance
 * states. Window, presented and presenting links are read from the topmost ancestor, so a screen
 * inside a container answers for the whole container. Each appearance step checks the current
 * state before its hook runs, then repeats the step for childrenForAppearance(), so children
 * follow their parent in the same order. Detaching a child for good clears its parent link and
 * calls didLeaveScreen, which stops timers all the way down.
 */
#include "platform/ui/ViewController.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
    // A loadView that asks for the view gets what has been set so far instead of recursing.
    if (!view_ && !loadingView_) {
        // The guard is raised before loadView and cleared before viewDidLoad, so viewDidLoad can
        // call view() and get the finished view. A loadView that sets nothing still leaves a plain
        // view over the screen bounds.
        loadingView_ = true;
        loadView();
        if (!view_) view_ = std::make_shared<View>(Screen::main().bounds());
        loadingView_ = false;
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) { view_ = std::move(view); }

void ViewController::loadView() { setView(std::make_shared<View>(Screen::main().bounds())); }

void ViewController::setTitle(std::string title) {
    title_ = std::move(title);
    // navigationItem() creates the item when it is missing, so setting a title always makes one.
    // The tab bar item is updated only if it exists, because tabBarItem() copies title_ when it
    // creates the item.
    navigationItem()->setTitle(title_);
    if (tabBarItem_) tabBarItem_->setTitle(title_);
}

const std::shared_ptr<NavigationItem>& ViewController::navigationItem() {
    if (!navigationItem_) {
        navigationItem_ = std::make_shared<NavigationItem>();
        navigationItem_->setTitle(title_);
    }
    return navigationItem_;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>(title_, nullptr, nullptr);
    return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    tabBarItem_ = std::move(item);
    // The parent hears of the change so that a tab bar controller can show the new item.
    if (auto p = parent()) p->childTabBarItemChanged(*this);
}

void ViewController::addChild(const std::shared_ptr<ViewController>& child) {
    // Null, self, or a child that is already attached are ignored.
    if (!child || child.get() == this || child->parent().get() == this) return;
    // The walk goes up from this screen. Example: A is the parent of B, and B->addChild(A) visits
    // B and then A, finds A and returns.
    for (auto* a = this; a; a = a->parent_.lock().get()) {
        if (a == child.get()) return;  // would make a loop
    }
    // Moving a child away from another parent sends it through detachChild(..., false). That stops
    // its timers before it is attached here.
    child->removeFromParent();
    attachChild(child);
}

void ViewController::removeFromParent() {
    if (auto p = parent()) p->detachChild(shared_from_this(), false);
    parent_.reset();
}

void ViewController::didLeaveScreen() {
    timers_.invalidateAll();
    for (const auto& child : children_) child->didLeaveScreen();
}

void ViewController::attachChild(const std::shared_ptr<ViewController>& child) {
    children_.push_back(child);
    child->parent_ = weak_from_this();
    // A child answers window() through its top ancestor, so any window link it held as a top
    // screen is dropped.
    child->window_.reset();
    child->movingFromParent_ = false;
}

void ViewController::detachChild(const std::shared_ptr<ViewController>& child, bool keepParentLink) {
    std::erase(children_, child);
    // With the link kept, navigationController() still works while an animated removal runs.
    // finishDetach() then completes the detach.
    if (keepParentLink) return;
    child->parent_.reset();
    child->didLeaveScreen();
}

void ViewController::finishDetach(const std::shared_ptr<ViewController>& child) {
    if (!child) return;
    // Cleared whether or not the child was attached again meanwhile.
    child->movingFromParent_ = false;
    auto p = child->parent();
    // Attached again meanwhile: the link is current.
    if (p && std::find(p->children_.begin(), p->children_.end(), child) != p->children_.end()) return;
    child->parent_.reset();
    child->didLeaveScreen();
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto p = parent(); p; p = p->parent()) {
        if (auto n = std::dynamic_pointer_cast<NavigationController>(p)) return n;
    }
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parent(); p; p = p->parent()) {
        if (auto t = std::dynamic_pointer_cast<TabBarController>(p)) return t;
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::topAncestor() {
    auto c = shared_from_this();
    while (auto p = c->parent()) c = p;
    return c;
}

const ViewController* ViewController::topAncestorPointer() const {
    const ViewController* c = this;
    while (auto p = c->parent_.lock()) c = p.get();
    return c;
}

std::shared_ptr<Window> ViewController::window() const { return topAncestorPointer()->window_.lock(); }

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    return topAncestorPointer()->presented_.lock();
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return topAncestorPointer()->presenting_.lock();
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
    if (!controller || controller.get() == this) return;
    auto top = topAncestor();
    auto w = top->window_.lock();
    if (!w) w = Application::shared().keyWindow();
    // Without a window of its own or a key window, nothing is presented and the completion never
    // runs.
    if (w) w->present(top, controller, animated, std::move(completion));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    auto top = topAncestor();
    auto w = top->window_.lock();
    if (!w) w = Application::shared().keyWindow();
    if (!w) return;
    // If the top presents something, that is dismissed. Otherwise, if the top was itself
    // presented, the top is dismissed. If neither holds, nothing happens and the completion is not
    // called.
    if (auto presented = top->presented_.lock()) {
        w->dismiss(presented, animated, std::move(completion));
    } else if (top->presenting_.lock()) {
        w->dismiss(top, animated, std::move(completion));
    }
}

void ViewController::setPrefersNavigationBarHidden(bool hidden) {
    prefersBarHidden_ = hidden;
    auto nav = std::dynamic_pointer_cast<NavigationController>(parent());
    // Applied at once only when the direct parent is a navigation controller and this screen is
    // its top. Otherwise the flag takes effect at the next sendWillAppear.
    if (nav && nav->topViewController().get() == this) nav->applyPreferredBarHidden(shared_from_this());
}

std::string ViewController::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // When demangling fails, the result is null and the mangled name is returned;
    // std::free(nullptr) does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

std::vector<std::shared_ptr<ViewController>> ViewController::childrenForAppearance() const {
    std::vector<std::shared_ptr<ViewController>> shown;
    // Reads view_ and not view(), so asking which children appear never builds a view.
    if (!view_) return shown;
    for (const auto& c : children_) {
        if (c->view_ && c->view_->isDescendantOf(*view_)) shown.push_back(c);
    }
    return shown;
}

void ViewController::sendWillAppear(bool animated) {
    // Example: Appeared, then Disappearing, then will-appear sets Appearing. The pending
    // did-disappear is then ignored, because the state is no longer Disappearing.
    if (appearance_ != AppearanceState::Disappeared && appearance_ != AppearanceState::Disappearing) return;
    // The view is built before viewWillAppear, so the hook can use it.
    view();
    appearance_ = AppearanceState::Appearing;
    viewWillAppear(animated);
    // The bar follows the screen that is about to show, after the screen's own hook.
    auto nav = std::dynamic_pointer_cast<NavigationController>(parent());
    if (nav && nav->topViewController().get() == this) nav->applyPreferredBarHidden(shared_from_this());
    for (const auto& c : childrenForAppearance()) c->sendWillAppear(animated);
}

void ViewController::sendDidAppear(bool animated) {
    if (appearance_ != AppearanceState::Appearing) return;
    appearance_ = AppearanceState::Appeared;
    viewDidAppear(animated);
    for (const auto& c : childrenForAppearance()) c->sendDidAppear(animated);
}

void ViewController::sendWillDisappear(bool animated) {
    if (appearance_ != AppearanceState::Appeared && appearance_ != AppearanceState::Appearing) return;
    appearance_ = AppearanceState::Disappearing;
    viewWillDisappear(animated);
    for (const auto& c : childrenForAppearance()) c->sendWillDisappear(animated);
}

void ViewController::sendDidDisappear(bool animated) {
    if (appearance_ != AppearanceState::Disappearing) return;
    appearance_ = AppearanceState::Disappeared;
    viewDidDisappear(animated);
    for (const auto& c : childrenForAppearance()) c->sendDidDisappear(animated);
}

}  // namespace platform
