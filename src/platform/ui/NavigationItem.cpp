/*
 * Each setter stores its value and then calls changed(), which runs the callback that the showing
 * bar put in onChange_, so the bar redraws from the item's current state. With no bar attached,
 * onChange_ is empty and the change is only stored.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace platform {

void NavigationItem::changed() {
    if (onChange_) onChange_();
}

void NavigationItem::setTitle(std::string title) {
    // Only the title skips an unchanged value; every other setter notifies the bar even when the
    // value is the same.
    if (title == title_) return;
    title_ = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    titleView_ = std::move(view);
    changed();
}

// The single-item getters read the first entry of the list, so after setting three left items this
// returns the first of them.
std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
    return left_.empty() ? nullptr : left_.front();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    left_.clear();
    if (item) left_.push_back(std::move(item));
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    // Null entries are removed, so the lists never hold null and the single-item getters return
    // null only when the list is empty.
    std::erase(items, nullptr);
    left_ = std::move(items);
    changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
    return right_.empty() ? nullptr : right_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    right_.clear();
    if (item) right_.push_back(std::move(item));
    changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    std::erase(items, nullptr);
    right_ = std::move(items);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool /*animated*/) {
    hidesBackButton_ = hides;
    changed();
}

void NavigationItem::setBackButtonTitle(std::string title) {
    backTitle_ = std::move(title);
    changed();
}

}  // namespace platform
