#pragma once
// A centred alert with a title, a message and buttons. Indexes: the cancel button first (when given),
// then the other buttons in order. The answer goes to the delegate (held weakly) and to on_click.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ChoiceView.h"

namespace platform {

class AlertViewDelegate;
class Label;

class AlertView : public ChoiceView {
public:
    static constexpr double kWidth = 270;

    AlertView(std::string title, std::string message, const std::string& cancelButtonTitle,
              std::vector<std::string> otherButtonTitles);
    ~AlertView() override;

    const std::string& message() const { return message_; }
    const std::shared_ptr<Label>& messageLabel() const { return messageLabel_; }

    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::function<void(int buttonIndex)> on_click;

    // On the key window, above everything there.
    void show();

    // Shown alerts, bottom to top, and the topmost (null when none).
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    static std::shared_ptr<AlertView> topAlert();

    void layoutSubviews() override;
    std::string typeName() const override { return "AlertView"; }

protected:
    void report(int index) override;

private:
    std::string message_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::weak_ptr<AlertViewDelegate> delegate_;
};

}  // namespace platform
