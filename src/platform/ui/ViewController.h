#pragma once
// A screen: owns a view built on first use (loadView, then viewDidLoad once) and hears when it appears
// and disappears. Containers (navigation and tab bar controllers, the window and its presentations) hold
// their children strongly and call the appearance hooks when the phone does: "will" as a change starts,
// "did" when its animation ends. Layout is final at once; an animated change ends kTransitionDuration
// later on the main run loop's clock, a change without animation ends inside the call.
// Parents and presenters are held weakly. Timers and delayed calls that a screen starts with after() and
// scheduleTimer() stop when it is taken off the screen (popped, dismissed, replaced, removed from its
// parent, its container taken off in turn) or ends.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/TimerGroup.h"
#include "platform/ui/StatusBarStyle.h"

namespace platform {

class View;
class Window;
class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;

enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

// FullScreen: the presenter is covered, leaves the tree and hears will/did disappear.
// OverFullScreen: the presenter stays underneath and hears nothing.
enum class ModalPresentationStyle { FullScreen, OverFullScreen };

class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    // Length of an animated push, pop, presentation or dismissal.
    static constexpr double kTransitionDuration = 0.35;

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // This screen as its own class, to hand out (delegates, callbacks that hold or watch it).
    template <typename T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <typename T>
    std::shared_ptr<const T> self() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }

    // The view, built on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    // The view when it has been built, else null (never builds it).
    const std::shared_ptr<View>& viewIfLoaded() const { return view_; }
    // Sets the view (from loadView); setting it later replaces it without another viewDidLoad.
    void setView(std::shared_ptr<View> view);
    // Builds the view; the default is a plain view over the main screen's bounds.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    AppearanceState appearanceState() const { return appearance_; }

    // The title; it is also the navigation item's title.
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<NavigationItem>& navigationItem();
    // The item a tab bar shows for this screen (made with the title on first use).
    std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);

    // Containment. Children are held strongly, the parent weakly.
    std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
    void addChild(const std::shared_ptr<ViewController>& child);
    void removeFromParent();
    // The nearest navigation or tab bar controller among the ancestors. A screen being popped with
    // animation keeps its ancestors until the animation has ended.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    // True from the moment a container starts removing this screen until it has disappeared.
    bool isMovingFromParent() const { return movingFromParent_; }
    // The window of the screen's topmost ancestor (null when it is in none).
    std::shared_ptr<Window> window() const;

    // Modal presentation. The window holds a presented screen, so it outlives the screen that presented it.
    // The presenter is this screen's topmost ancestor; one that already presents something ignores the
    // request, as the phone does. Dismissing from a presented screen (or anything inside it) dismisses it
    // and whatever it presents in turn.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion = nullptr);
    void dismissViewController(bool animated, std::function<void()> completion = nullptr);
    // Both are answered for the topmost ancestor, so a screen inside a presented one sees its presenter.
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return modalStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { modalStyle_ = style; }

    // Per-screen flags.
    // Pushed on a navigation stack inside a tab bar controller, this screen hides the tab bar.
    bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBar_ = hides; }
    // The navigation bar is hidden while this screen is on top (applied each time it is about to appear).
    bool prefersNavigationBarHidden() const { return prefersBarHidden_; }
    void setPrefersNavigationBarHidden(bool hidden);
    // The full-screen back-swipe does not pop this screen.
    bool isInteractivePopDisabled() const { return interactivePopDisabled_; }
    void setInteractivePopDisabled(bool disabled) { interactivePopDisabled_ = disabled; }
    // Kept for screens that state it; the app sets the status bar through Application.
    StatusBarStyle preferredStatusBarStyle() const { return preferredStatusBarStyle_; }
    void setPreferredStatusBarStyle(StatusBarStyle style) { preferredStatusBarStyle_ = style; }
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsInsets_ = adjusts; }

    // The class name, for the screen driver and dumps.
    virtual std::string typeName() const;

protected:
    // The screen's own delayed calls and timers (see above). Bind what they run with bindWeak, so that a
    // waiting timer does not keep the screen alive.
    std::shared_ptr<Timer> after(double seconds, RunLoop::Task task) { return timers_.after(seconds, std::move(task)); }
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> fire) {
        return timers_.scheduleTimer(interval, repeats, std::move(fire));
    }
    // The children that appear and disappear with this screen: by default every child whose view is
    // inside this screen's view; containers name their visible child.
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const;
    // A child was given another tab bar item (tab bar controllers show it).
    virtual void childTabBarItemChanged(const ViewController& /*child*/) {}

    // Appearance driving, used by the containers. Each step runs the hook only when it follows the
    // state before it (will-appear from disappeared or disappearing, did-appear from appearing, ...),
    // so a change that overtakes another never sends a hook twice. Steps reach childrenForAppearance().
    void sendWillAppear(bool animated);
    void sendDidAppear(bool animated);
    void sendWillDisappear(bool animated);
    void sendDidDisappear(bool animated);
    // The same for another screen (null is ignored).
    static void notifyWillAppear(const std::shared_ptr<ViewController>& c, bool animated) {
        if (c) c->sendWillAppear(animated);
    }
    static void notifyDidAppear(const std::shared_ptr<ViewController>& c, bool animated) {
        if (c) c->sendDidAppear(animated);
    }
    static void notifyWillDisappear(const std::shared_ptr<ViewController>& c, bool animated) {
        if (c) c->sendWillDisappear(animated);
    }
    static void notifyDidDisappear(const std::shared_ptr<ViewController>& c, bool animated) {
        if (c) c->sendDidDisappear(animated);
    }

    // Containers attach and detach children without the public checks; detaching can keep the parent
    // link (a screen leaving with animation) until finishDetach().
    void attachChild(const std::shared_ptr<ViewController>& child);
    void detachChild(const std::shared_ptr<ViewController>& child, bool keepParentLink);
    // Detaching for good (at once, or in finishDetach) takes the child off the screen: its timers stop.
    static void finishDetach(const std::shared_ptr<ViewController>& child);
    static void setMovingFromParent(const std::shared_ptr<ViewController>& c, bool moving) {
        if (c) c->movingFromParent_ = moving;
    }
    // The outermost ancestor (this screen when it has no parent).
    std::shared_ptr<ViewController> topAncestor();
    const ViewController* topAncestorPointer() const;

private:
    friend class Window;
    // Taken off the screen: its timers and those of its children stop.
    void didLeaveScreen();

    std::shared_ptr<View> view_;
    TimerGroup timers_;
    bool loadingView_ = false;
    AppearanceState appearance_ = AppearanceState::Disappeared;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    bool movingFromParent_ = false;
    std::weak_ptr<Window> window_;
    std::weak_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    ModalPresentationStyle modalStyle_ = ModalPresentationStyle::FullScreen;
    bool hidesBottomBar_ = false;
    bool prefersBarHidden_ = false;
    bool interactivePopDisabled_ = false;
    StatusBarStyle preferredStatusBarStyle_ = StatusBarStyle::Default;
    bool adjustsInsets_ = true;
};

}  // namespace platform
