#pragma once
// The bar of tabs at the bottom of a tab bar controller. Each item is shown by a button (title and the
// normal or selected image, selected state for the chosen tab) with a badge label while the item has a
// badge; tapping a button asks the controller to select that tab as the user would.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class Button;
class Label;
class TabBarItem;

class TabBar : public View {
public:
    static constexpr double kHeight = 49;

    TabBar();
    ~TabBar() override;

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    std::shared_ptr<TabBarItem> selectedItem() const;

    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color) { barTintColor_ = color; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    // The button and badge label of each item (the badge label is hidden while there is no badge).
    const std::vector<std::shared_ptr<Button>>& itemButtons() const { return buttons_; }
    std::shared_ptr<Label> badgeLabel(std::size_t index) const;

    // Runs with the index of a tapped tab.
    std::function<void(int)> on_tap;

    void layoutSubviews() override;
    std::string typeName() const override { return "TabBar"; }

private:
    void rebuild();
    void refreshButton(std::size_t index);

    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::vector<std::shared_ptr<Label>> badges_;
    int selected_ = -1;
    std::optional<Color> barTintColor_;
    bool translucent_ = true;
};

}  // namespace platform
