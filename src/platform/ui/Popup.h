#pragma once
// The shared modal popup: one instance that shows a content view centred over a dimmed backdrop on the
// key window, above everything there. Showing again replaces the content. Its own close button sits on
// the content's top-left or top-right corner, or is absent; tapping it hides the popup. Hiding removes
// the popup from the window and lets go of the content.

#include <memory>

#include "platform/ui/View.h"

namespace platform {

class Button;

enum class PopupCloseButtonPlacement { None, LeftCorner, RightCorner };

class Popup : public View {
public:
    static constexpr double kCloseButtonSize = 30;

    static const std::shared_ptr<Popup>& shared();

    Popup();
    ~Popup() override;

    void show(const std::shared_ptr<View>& content, bool animated = true);
    void hide(bool animated = true);
    bool isShowing() const;
    std::shared_ptr<View> contentView() const { return content_; }

    PopupCloseButtonPlacement closeButtonPlacement() const { return placement_; }
    void setCloseButtonPlacement(PopupCloseButtonPlacement placement);
    const std::shared_ptr<Button>& closeButton() const { return closeButton_; }

    void layoutSubviews() override;
    std::string typeName() const override { return "Popup"; }

private:
    std::shared_ptr<View> content_;
    std::shared_ptr<Button> closeButton_;
    PopupCloseButtonPlacement placement_ = PopupCloseButtonPlacement::None;
};

}  // namespace platform
