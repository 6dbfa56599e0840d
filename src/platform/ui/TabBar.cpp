/*
 * Builds one button per tab item, each carrying a badge label as a subview, and lays the buttons
 * out side by side at equal widths. Each item holds an onChange_ callback bound weakly to the bar
 * with its index, so editing an item refreshes only that button. setItems rebinds the items and
 * then rebuilds every button. Taps are only reported through on_tap; the selection changes only
 * when setSelectedIndex is called.
 */
#include "platform/ui/TabBar.h"

#include <algorithm>

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarItem.h"

namespace platform {

namespace {
Color defaultTitleColor() { return Color::gray(0.57); }
Color defaultSelectedColor() { return Color::rgb(0, 122, 255); }
constexpr double kBadgeHeight = 18;
}  // namespace

TabBar::TabBar() { setBackgroundColor(Color::gray(0.97)); }

// Items may outlive the bar, so their callbacks to it are cleared here.
TabBar::~TabBar() {
    for (const auto& item : items_) item->onChange_ = nullptr;
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    // Old items are detached first, so an item dropped from the list no longer refreshes a button
    // here.
    for (const auto& item : items_) item->onChange_ = nullptr;
    // Null entries are removed before the indices are bound, so each bound index names a real
    // item.
    std::erase(items, nullptr);
    items_ = std::move(items);
    // A selection beyond the new list resets to 0, or to −1 when the list is empty: selected 4
    // with 3 new items becomes 0. A selection of −1 is kept.
    if (selected_ >= static_cast<int>(items_.size())) selected_ = items_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->onChange_ = bindWeak(this, [i](TabBar& bar) { bar.refreshButton(i); });
    rebuild();
}

void TabBar::setSelectedIndex(int index) {
    // −1 clears the selection; any other out-of-range index is ignored without a change.
    if (index < -1 || index >= static_cast<int>(items_.size())) return;
    selected_ = index;
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(static_cast<int>(i) == selected_);
}

std::shared_ptr<TabBarItem> TabBar::selectedItem() const {
    return selected_ >= 0 && selected_ < static_cast<int>(items_.size()) ? items_[selected_] : nullptr;
}

std::shared_ptr<Label> TabBar::badgeLabel(std::size_t index) const {
    return index < badges_.size() ? badges_[index] : nullptr;
}

void TabBar::rebuild() {
    for (const auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();
    badges_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = std::make_shared<Button>();
        button->titleLabel()->setFont(Font::system(10));
        // A tap does not select the tab here; it only passes the index to on_tap when one is set.
        button->addTarget(ControlEvent::TouchUpInside, bindWeak(this, [i](TabBar& bar) {
                              if (bar.on_tap) bar.on_tap(static_cast<int>(i));
                          }));
        auto badge = std::make_shared<Label>();
        badge->setFont(Font::system(13));
        badge->setTextColor(Color::white());
        badge->setBackgroundColor(Color::rgb(255, 59, 48));
        badge->setTextAlignment(TextAlignment::Center);
        badge->setCornerRadius(kBadgeHeight / 2);
        badge->setClipsToBounds(true);
        // The badge is a subview of the button, so its frame is in the button's coordinates and it
        // moves with the button.
        button->addSubview(badge);
        addSubview(button);
        buttons_.push_back(button);
        badges_.push_back(badge);
        refreshButton(i);
    }
    // Applies the kept selection to the newly made buttons.
    setSelectedIndex(selected_);
    layoutSubviews();
}

void TabBar::refreshButton(std::size_t index) {
    // An item's callback can arrive for an index that has no button yet, because setItems binds
    // the items before rebuild creates the buttons.
    if (index >= buttons_.size()) return;
    const auto& item = items_[index];
    const auto& button = buttons_[index];
    button->setTitle(item->title());
    button->setImage(item->image());
    button->setImage(item->selectedImage(), ControlState::Selected);
    button->setTitleColor(item->titleColor().value_or(defaultTitleColor()));
    // The selected title colour comes from the item, then the bar's tint, then the default.
    button->setTitleColor(item->selectedTitleColor().value_or(tintColor().value_or(defaultSelectedColor())),
                          ControlState::Selected);
    const auto& badge = badges_[index];
    // A badge shows whenever the item has a value, even an empty one.
    badge->setHidden(!item->badgeValue());
    badge->setText(item->badgeValue().value_or(""));
    layoutSubviews();
}

void TabBar::layoutSubviews() {
    if (buttons_.empty()) return;
    // A 320-point bar with 4 buttons gives each button 80 points, so button 2 sits at x=160.
    const double width = bounds().width() / static_cast<double>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFrame(Rect(width * static_cast<double>(i), 0, width, bounds().height()));
        const auto& badge = badges_[i];
        // A badge is never narrower than it is tall, otherwise it is its text width plus 10. In an
        // 80-point button it starts at x=46, just right of the button's centre.
        double w = std::max(kBadgeHeight, badge->sizeThatFits(Size{width, kBadgeHeight}).width + 10);
        badge->setFrame(Rect(width / 2 + 6, 2, w, kBadgeHeight));
    }
}

}  // namespace platform
