#pragma once
// What a screen puts in the navigation bar while it is on top: a title or a title view, bar button items
// on the left and the right, and whether the back button shows. The bar that shows an item hears of its
// changes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class BarButtonItem;
class View;

class NavigationItem {
public:
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // A view shown in place of the title text.
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);

    std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);

    // The back button shows only when the item below has one to offer and no left item replaces it.
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);
    // The title the back button takes when this item is the one below the top; "" uses the title.
    const std::string& backButtonTitle() const { return backTitle_; }
    void setBackButtonTitle(std::string title);

private:
    friend class NavigationBar;
    void changed();

    std::string title_;
    std::shared_ptr<View> titleView_;
    std::vector<std::shared_ptr<BarButtonItem>> left_;
    std::vector<std::shared_ptr<BarButtonItem>> right_;
    bool hidesBackButton_ = false;
    std::string backTitle_;
    std::function<void()> onChange_;  // set by the bar showing the item
};

}  // namespace platform
