/*
 * Holds the root controller and the stack of presented controllers, and keeps their views in
 * order: the root's view at index 0, each presented view just above the root's or the last
 * presented one, below views laid on the window. setRootViewController, present and dismiss move
 * the views, set the controllers' window and presenting links, and send appearance calls only for
 * shown screens. Animated transitions run the did-calls after kTransitionDuration on the main run
 * loop. Touches go to the shared TouchDispatcher and keys to the first responder.
 */
#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewController.h"

namespace platform {

namespace {
bool isShown(AppearanceState s) { return s == AppearanceState::Appeared || s == AppearanceState::Appearing; }
}  // namespace

Window::Window() : Window(Screen::main().bounds()) {}
Window::Window(Rect frame) : View(frame) {}
Window::~Window() = default;

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    if (controller == root_) return;
    // A controller already presented here cannot become the root.
    if (controller && std::find(modals_.begin(), modals_.end(), controller) != modals_.end()) return;
    auto old = root_;
    if (old) {
        // Disappearance calls go out only while the window is visible; the view is removed only if
        // it still hangs on this window.
        if (visible_) old->sendWillDisappear(false);
        if (const auto& v = old->viewIfLoaded(); v && v->superview().get() == this) v->removeFromSuperview();
        if (visible_) old->sendDidDisappear(false);
        old->window_.reset();
        old->didLeaveScreen();
    }
    root_ = controller;
    if (!controller) return;
    // The new root leaves any container, and its view goes under every other subview.
    if (controller->parent()) controller->removeFromParent();
    controller->window_ = self<Window>();
    auto v = controller->view();
    v->setFrame(bounds());
    insertSubview(v, 0);
    if (visible_) {
        controller->sendWillAppear(false);
        controller->sendDidAppear(false);
    }
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    Application::shared().setKeyWindow(self<Window>());
    // Every call makes the window key, but the root's appearance calls go out on the first call
    // only.
    if (visible_) return;
    visible_ = true;
    if (root_) {
        root_->sendWillAppear(false);
        root_->sendDidAppear(false);
    }
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

TouchDispatcher::Outcome Window::sendTouch(int finger, TouchPhase phase, Point point) {
    // The local copy holds the dispatcher for the whole send.
    auto touches = touches_;
    return touches->send(shared_from_this(), finger, phase, point, RunLoop::main().now());
}

void Window::touchBegan(const Touch& touch) { touches_->reachedRoot(touch.finger); }
void Window::touchMoved(const Touch& touch) { touches_->reachedRoot(touch.finger); }
void Window::touchEnded(const Touch& touch) { touches_->reachedRoot(touch.finger); }
void Window::touchCancelled(const Touch& touch) { touches_->reachedRoot(touch.finger); }

bool Window::sendKey(const KeyEvent& key) {
    auto responder = Responder::firstResponder();
    auto* input = dynamic_cast<TextInput*>(responder.get());
    if (!input) return false;
    switch (key.kind) {
    // Return always counts as handled; Paste and Copy fail when there is no general pasteboard.
    case KeyEvent::Kind::Text: return input->typeText(key.text);
    case KeyEvent::Kind::Backspace: return input->deleteBackward();
    case KeyEvent::Kind::Return: input->pressReturn(); return true;
    case KeyEvent::Kind::Paste: {
        const auto pasteboard = Pasteboard::general();
        return pasteboard && input->paste(*pasteboard);
    }
    case KeyEvent::Kind::Copy: {
        const auto pasteboard = Pasteboard::general();
        return pasteboard && input->copy(*pasteboard);
    }
    }
    return false;
}

std::shared_ptr<ViewController> Window::topViewController() const { return modals_.empty() ? root_ : modals_.back(); }

std::shared_ptr<ViewController> Window::visibleViewController() const {
    auto c = topViewController();
    // Descends while the controller is a navigation or tab bar controller with a current child. A
    // presented tab bar whose selected tab is a navigation stack yields that stack's top; a
    // navigation controller with no top is itself the answer.
    while (c) {
        std::shared_ptr<ViewController> inner;
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(c)) {
            inner = nav->topViewController();
        } else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(c)) {
            inner = tabs->selectedViewController();
        }
        if (!inner) break;
        c = inner;
    }
    return c;
}

std::size_t Window::contentInsertionIndex() const {
    const auto& views = subviews();
    std::size_t index = 0;
    // The last subview belonging to the root or any presented screen decides. With [root, modal,
    // menu] the index is 2, so the next modal goes under the menu; with none of them it is 0.
    for (std::size_t i = 0; i < views.size(); ++i) {
        bool content = root_ && views[i] == root_->viewIfLoaded();
        for (const auto& m : modals_) content = content || views[i] == m->viewIfLoaded();
        if (content) index = i + 1;
    }
    return index;
}

void Window::layoutSubviews() {
    // Views not yet loaded are left alone.
    if (root_ && root_->viewIfLoaded()) root_->viewIfLoaded()->setFrame(bounds());
    for (const auto& m : modals_) {
        if (m->viewIfLoaded()) m->viewIfLoaded()->setFrame(bounds());
    }
}

void Window::present(const std::shared_ptr<ViewController>& presenterOrChild,
                     const std::shared_ptr<ViewController>& controller, bool animated,
                     std::function<void()> completion) {
    // Presentation goes through the top ancestor, which must be the root or a presented screen of
    // this window and present nothing yet. The controller must have no parent or presenter and
    // must not be the root.
    auto presenter = presenterOrChild->topAncestor();
    if (!controller || controller == presenter || presenter->presented_.lock()) return;
    if (controller == root_ || controller->parent() || controller->presenting_.lock()) return;
    if (presenter != root_ && std::find(modals_.begin(), modals_.end(), presenter) == modals_.end()) return;

    // Appearance calls and animation depend on the presenter appearing or having appeared; under a
    // hidden presenter only the completion runs.
    const bool shown = isShown(presenter->appearanceState());
    const bool fullScreen = controller->modalPresentationStyle() == ModalPresentationStyle::FullScreen;
    controller->presenting_ = presenter;
    presenter->presented_ = controller;
    controller->window_ = self<Window>();

    auto v = controller->view();
    v->setFrame(bounds());
    // The index is taken before the push, so the new view lands above the previous top screen and
    // below overlays.
    insertSubview(v, contentInsertionIndex());
    modals_.push_back(controller);

    const bool animate = animated && shown;
    if (shown) {
        controller->sendWillAppear(animate);
        if (fullScreen) presenter->sendWillDisappear(animate);
    }
    // A full-screen presentation covers the presenter: its view leaves the tree until the dismissal.
    if (fullScreen) {
        if (const auto& pv = presenter->viewIfLoaded(); pv && pv->superview().get() == this) pv->removeFromSuperview();
    }
    // The did-calls and the completion run here, at once or after the transition delay.
    auto finish = [controller, presenter, fullScreen, shown, animate, completion = std::move(completion)] {
        if (shown) {
            controller->sendDidAppear(animate);
            if (fullScreen) presenter->sendDidDisappear(animate);
        }
        if (completion) completion();
    };
    if (animate) {
        RunLoop::main().after(ViewController::kTransitionDuration, finish);
    } else {
        finish();
    }
}

void Window::dismiss(const std::shared_ptr<ViewController>& controller, bool animated,
                     std::function<void()> completion) {
    auto it = std::find(modals_.begin(), modals_.end(), controller);
    if (it == modals_.end()) return;
    // Dismissing a screen also takes every screen presented above it; only the topmost of them
    // gets the disappearance calls.
    std::vector<std::shared_ptr<ViewController>> removed(it, modals_.end());
    auto top = removed.back();
    auto presenter = controller->presenting_.lock();
    const bool fullScreen = controller->modalPresentationStyle() == ModalPresentationStyle::FullScreen;
    const bool shown = isShown(top->appearanceState());

    // The presenter comes back where the dismissed screen was, then the dismissed views leave.
    if (presenter && fullScreen) {
        auto pv = presenter->view();
        pv->setFrame(bounds());
        const auto& cv = controller->viewIfLoaded();
        // The presenter goes right below the dismissed view. If that view is off the window, it
        // goes at the content index unless it is already on the window.
        if (cv && cv->superview().get() == this) {
            insertSubviewBelow(pv, cv);
        } else if (pv->superview().get() != this) {
            insertSubview(pv, contentInsertionIndex());
        }
    }
    for (const auto& r : removed) {
        if (const auto& v = r->viewIfLoaded(); v && v->superview().get() == this) v->removeFromSuperview();
    }
    modals_.erase(it, modals_.end());
    // The presenter's link is cleared at once, so it can present again before the transition ends.
    if (presenter) presenter->presented_.reset();

    const bool animate = animated && shown;
    const bool presenterReturns = shown && presenter && fullScreen;
    if (shown) top->sendWillDisappear(animate);
    if (presenterReturns) presenter->sendWillAppear(animate);

    // The finish step holds the window weakly; once the window is gone, every removed screen is
    // released.
    std::weak_ptr<Window> weak = self<Window>();
    auto finish = [weak, removed, top, presenter, shown, presenterReturns, animate,
                   completion = std::move(completion)] {
        if (shown) top->sendDidDisappear(animate);
        if (presenterReturns) presenter->sendDidAppear(animate);
        auto window = weak.lock();
        for (const auto& r : removed) {
            // Presented again meanwhile: its links are current.
            if (window && std::find(window->modals_.begin(), window->modals_.end(), r) != window->modals_.end())
                continue;
            r->presenting_.reset();
            r->presented_.reset();
            r->window_.reset();
            r->didLeaveScreen();
        }
        if (completion) completion();
    };
    if (animate) {
        RunLoop::main().after(ViewController::kTransitionDuration, finish);
    } else {
        finish();
    }
}

}  // namespace platform
