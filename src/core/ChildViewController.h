#pragma once
// The base of the two report screens: a white view without the system back swipe, and a back arrow
// that asks "是否返回" first and then returns to the root of the navigation stack.

#include <string>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class ChildViewController : public ViewController, public AlertViewDelegate {
public:
    static constexpr int kLeaveAlertTag = 999;

    ChildViewController();
    ~ChildViewController() override;

    const std::string& showMessageString() const { return showMessageString_; }
    void setShowMessageString(std::string message) { showMessageString_ = std::move(message); }

    void loadView() override;
    // The leave confirmation.
    void showAlertView();
    void alertViewClickedButtonAtIndex(AlertView& alert, int buttonIndex) override;
    // Back to the root of the navigation stack, animated.
    virtual void pop();

private:
    std::string showMessageString_;
};
