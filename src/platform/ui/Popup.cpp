/*
 * Shows one content view at a time, centred on the key window over a dimmed backdrop. show swaps
 * in the content, rewires the close button and adds the popup to the window, and hide takes both
 * away. layoutSubviews centres the content and puts the close button on the corner placement_
 * names.
 */
#include "platform/ui/Popup.h"

#include <algorithm>

#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
struct SharedPopup {
    std::shared_ptr<Popup> popup = std::make_shared<Popup>();
};
}  // namespace

const std::shared_ptr<Popup>& Popup::shared() { return ProcessObjects::get<SharedPopup>().popup; }

// The close button stays hidden until a layout that has content and a placement other than None.
Popup::Popup() : closeButton_(std::make_shared<Button>()) {
    setBackgroundColor(Color::black().withAlpha(0.5));
    closeButton_->setTitle("×");
    closeButton_->titleLabel()->setFont(Font::system(20));
    closeButton_->setTitleColor(Color::white());
    closeButton_->setBackgroundColor(Color::black().withAlpha(0.6));
    closeButton_->setCornerRadius(kCloseButtonSize / 2);
    closeButton_->setFrame(Rect(0, 0, kCloseButtonSize, kCloseButtonSize));
    closeButton_->setHidden(true);
}

Popup::~Popup() = default;

bool Popup::isShowing() const { return content_ && superview() != nullptr; }

void Popup::show(const std::shared_ptr<View>& content, bool /*animated*/) {
    if (!content) return;
    auto window = Application::shared().keyWindow();
    if (!window) return;
    // The old content is removed only while it is still this popup's subview, so a view moved
    // elsewhere meanwhile is left there.
    if (content_ && content_ != content && content_->superview().get() == this) content_->removeFromSuperview();
    content_ = content;
    // Clearing first keeps a single hide target however many times show runs.
    closeButton_->removeTargets(ControlEvent::AllEvents);
    closeButton_->addTarget(ControlEvent::TouchUpInside, bindWeak(this, [](Popup& popup) { popup.hide(true); }));
    setFrame(window->bounds());
    addSubview(content_);
    addSubview(closeButton_);
    // shared_from_this requires the popup to be owned by a shared_ptr, as the one from shared()
    // is.
    window->addSubview(shared_from_this());
    layoutSubviews();
}

void Popup::hide(bool /*animated*/) {
    removeFromSuperview();
    if (content_ && content_->superview().get() == this) content_->removeFromSuperview();
    content_.reset();
}

void Popup::setCloseButtonPlacement(PopupCloseButtonPlacement placement) {
    placement_ = placement;
    layoutSubviews();
}

void Popup::layoutSubviews() {
    const Rect b = bounds();
    if (content_) {
        Size s = content_->frame().size;
        content_->setFrame(Rect((b.width() - s.width) / 2, (b.height() - s.height) / 2, s.width, s.height));
    }
    closeButton_->setHidden(!content_ || placement_ == PopupCloseButtonPlacement::None);
    if (!content_) return;
    // Centred on the content's top corner, kept inside the window.
    const Rect c = content_->frame();
    const double half = kCloseButtonSize / 2;
    double x = placement_ == PopupCloseButtonPlacement::LeftCorner ? c.minX() - half : c.maxX() - half;
    double y = c.minY() - half;
    // The upper bound is at least 0, so std::clamp gets a valid range even in a window narrower
    // than the button. For example, a 200×100 content in a 320×480 window sits at (60, 190), and
    // the right-corner button at (245, 175).
    x = std::clamp(x, 0.0, std::max(0.0, b.width() - kCloseButtonSize));
    y = std::clamp(y, 0.0, std::max(0.0, b.height() - kCloseButtonSize));
    closeButton_->setFrame(Rect(x, y, kCloseButtonSize, kCloseButtonSize));
}

}  // namespace platform
