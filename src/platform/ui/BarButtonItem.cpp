/*
 * Holds a bar item's title, image, enabled state and tint, and turns them into a Button made on
 * the first call to view(). Every setter that affects the button goes through refreshButton, which
 * does nothing until that button exists. A custom view, once set, is returned in place of the
 * button.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {
// The smallest touch target the bar gives a title or image item.
constexpr double kMinimumSide = 30;
}  // namespace

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, std::function<void()> action) {
    auto item = std::make_shared<BarButtonItem>();
    item->title_ = std::move(title);
    item->on_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<Image> image, std::function<void()> action) {
    auto item = std::make_shared<BarButtonItem>();
    item->image_ = std::move(image);
    item->on_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

BarButtonItem::BarButtonItem() = default;
BarButtonItem::~BarButtonItem() = default;

void BarButtonItem::setTitle(std::string title) {
    title_ = std::move(title);
    refreshButton();
}

void BarButtonItem::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    refreshButton();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) { customView_ = std::move(view); }

void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A custom view that is a Control is enabled or disabled along with the item; other custom
    // views are left as they are.
    if (auto* control = dynamic_cast<Control*>(customView_.get())) control->setEnabled(enabled);
    refreshButton();
}

void BarButtonItem::setTintColor(std::optional<Color> color) {
    tintColor_ = color;
    refreshButton();
}

std::shared_ptr<View> BarButtonItem::view() {
    if (customView_) return customView_;
    if (!button_) {
        button_ = std::make_shared<Button>(ButtonType::System);
        button_->titleLabel()->setFont(Font::system(17));
        // on_action is read at tap time, so replacing it after the button is made still takes
        // effect.
        button_->addTarget(ControlEvent::TouchUpInside, bindWeak(this, [](BarButtonItem& item) {
                               if (item.on_action) item.on_action();
                           }));
        refreshButton();
    }
    return button_;
}

void BarButtonItem::refreshButton() {
    if (!button_) return;
    // An image wins: the title is blanked whenever an image is set.
    button_->setTitle(image_ ? "" : title_);
    button_->setImage(image_);
    button_->setEnabled(enabled_);
    button_->setTintColor(tintColor_);
    if (tintColor_) button_->setTitleColor(*tintColor_);
    // The button is fitted within 200 by 44, then each side is raised to at least kMinimumSide, so
    // a fit of 22 by 20 becomes 30 by 30.
    Size fit = button_->sizeThatFits(Size{200, 44});
    button_->setSize(Size{std::max(fit.width, kMinimumSide), std::max(fit.height, kMinimumSide)});
    // The bar holding the button lays out again to suit the new size.
    if (auto bar = button_->superview()) bar->setNeedsLayout();
}

}  // namespace platform
