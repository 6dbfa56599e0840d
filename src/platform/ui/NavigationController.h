#pragma once
// A stack of screens with a navigation bar. Push and pop change the stack and the shown view at once;
// the appearance hooks follow the rules of ViewController (an animated change ends kTransitionDuration
// later). The bar shows the top screen's navigation item and follows each appearing screen's
// prefersNavigationBarHidden; inside a tab bar controller the tab bar hides while any screen of the
// stack asks for it.
// The back swipe: a drag to the right, from the left edge (the phone's own swipe, when switched on) or from
// anywhere (the full-screen swipe, unless the top screen turned it off), pops the top screen with
// animation once the finger lifts a third of the width to the right, or flicks that way. It never pops
// the root, nor while a change is still animating; a scroll view that scrolls sideways keeps its drags,
// except those that start at the left edge (within kEdgeWidth), which the back swipe decides on first.

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/ViewController.h"

namespace platform {

class NavigationBar;
class PanGestureRecognizer;
class View;

class NavigationController : public ViewController {
public:
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root = nullptr);
    NavigationController();
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // The screen presented over the top one, else the top one.
    std::shared_ptr<ViewController> visibleViewController() const;

    // Pushing a screen already on the stack, or null, does nothing.
    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Each returns the screens taken off (none when the root is on top).
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>& controller,
                                                                     bool animated);
    // True while an animated change has not ended.
    bool isTransitioning() const { return transitions_ > 0; }

    const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // Runs when a screen is about to be shown on top (after its will-appear hook).
    std::function<void(const std::shared_ptr<ViewController>&, bool animated)> on_willShowViewController;

    static constexpr double kEdgeWidth = 20;
    static constexpr double kFlickSpeed = 500;  // points per second to the right
    // The phone's own edge swipe; the full-screen back-swipe stands in for it, so it starts off.
    bool isSystemBackSwipeEnabled() const { return systemBackSwipe_; }
    void setSystemBackSwipeEnabled(bool enabled) { systemBackSwipe_ = enabled; }
    const std::shared_ptr<PanGestureRecognizer>& backSwipeGestureRecognizer() const { return backSwipe_; }

    // Where the top screen's view sits in this controller's view.
    Rect contentFrame() const;

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    void replaceStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated);
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                    std::vector<std::shared_ptr<ViewController>> removed, bool animated);
    void showTop();
    void layoutContent();
    void updateBar();
    void updateTabBar();
    void applyPreferredBarHidden(const std::shared_ptr<ViewController>& controller);
    bool backSwipeMayBegin() const;
    void backSwiped();
    friend class ViewController;

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<PanGestureRecognizer> backSwipe_;
    std::weak_ptr<View> shownView_;
    bool barHidden_ = false;
    bool systemBackSwipe_ = false;
    int transitions_ = 0;
};

}  // namespace platform
