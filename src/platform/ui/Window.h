#pragma once
// The top of the visible tree: the root screen's view, then the views of presented screens (bottom to
// top), then anything laid straight on the window (side menu, overlays, popup, alerts). Presented
// screens are held here, so a modal outlives the screen that presented it. The painter and the screen
// driver start their walk here, and the window takes the input: touches (see TouchDispatcher) and keys.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/KeyEvent.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"

namespace platform {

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

    // A finger's event at a point of the window, stamped with the run loop's time. The host of a real
    // window and the screen driver send them the same way.
    TouchDispatcher::Outcome sendTouch(int finger, TouchPhase phase, Point point);
    // A key for the first responder, which must take text: false when there is none, or when it refused
    // some of the text (or had nothing to delete). Paste and copy go through the general pasteboard:
    // false when there is none, or the input cannot give its text (secure or empty).
    bool sendKey(const KeyEvent& key);

    // The end of every touch's responder chain: what arrives here was handled by no view.
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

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
    std::shared_ptr<TouchDispatcher> touches_ = std::make_shared<TouchDispatcher>();
};

}  // namespace platform
