#pragma once
// The top of the visible tree: the root screen's view, then the views of presented screens (bottom to
// top), then anything laid straight on the window (side menu, overlays, popup, alerts). Presented
// screens are held here, so a modal outlives the screen that presented it. The painter and the screen
// driver start their walk here.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

class ViewController;

class Window : public View {
public:
    // Over the main screen's bounds.
    Window();
    explicit Window(Rect frame);
    ~Window() override;

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    // On a visible window the old root disappears and the new one appears, without animation.
    void setRootViewController(const std::shared_ptr<ViewController>& controller);
    // Shows the window, makes it the application's key window and lets the root appear.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return visible_; }

    // Presented screens, bottom to top.
    const std::vector<std::shared_ptr<ViewController>>& presentedViewControllers() const { return modals_; }
    // The topmost presented screen, else the root.
    std::shared_ptr<ViewController> topViewController() const;
    // The screen the user sees in front: from topViewController() down through navigation tops and
    // selected tabs.
    std::shared_ptr<ViewController> visibleViewController() const;

    void layoutSubviews() override;
    bool isWindow() const override { return true; }
    std::string typeName() const override { return "Window"; }

private:
    friend class ViewController;
    void present(const std::shared_ptr<ViewController>& presenter, const std::shared_ptr<ViewController>& controller,
                 bool animated, std::function<void()> completion);
    void dismiss(const std::shared_ptr<ViewController>& controller, bool animated, std::function<void()> completion);
    // Index just above the root's or the last presented screen's view.
    std::size_t contentInsertionIndex() const;

    std::shared_ptr<ViewController> root_;
    std::vector<std::shared_ptr<ViewController>> modals_;
    bool visible_ = false;
};
