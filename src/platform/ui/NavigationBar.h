#pragma once
// The bar at the top of a navigation controller. It shows the top item of its stack: the title view or
// the title text, the left items or a back button (when there is an item below and nothing replaces it),
// and the right items. The look (bar tint, background and shadow images, title text attributes,
// translucency) is kept for the painter. Views the app adds itself (a progress line) are left alone.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/ui/View.h"

namespace platform {

class BarButtonItem;
class Button;
class Image;
class Label;
class NavigationItem;

class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;
    // The back button's chevron and the gap after it, before its title.
    static constexpr double kBackChevronWidth = 22;

    NavigationBar();
    ~NavigationBar() override;

    // Look.
    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color) { barTintColor_ = color; }
    const std::shared_ptr<Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<Image> image) { backgroundImage_ = std::move(image); }
    const std::shared_ptr<Image>& shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<Image> image) { shadowImage_ = std::move(image); }
    // Title text attributes; empty ones keep the defaults (bold system 17, black).
    const std::optional<Font>& titleFont() const { return titleFont_; }
    const std::optional<Color>& titleColor() const { return titleColor_; }
    void setTitleTextAttributes(std::optional<Font> font, std::optional<Color> color);
    // The tint of the bar's buttons (the back button): see backTint().
    void setTintColor(std::optional<Color> color);
    // What the back button is drawn in: the bar's tint when the app set one, else the title colour the
    // app chose, else the system blue.
    Color backTint() const;
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    // Content, set by the navigation controller: the items of its stack, bottom to top.
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items);
    std::shared_ptr<NavigationItem> topItem() const;
    std::shared_ptr<NavigationItem> backItem() const;
    // Runs when the back button is tapped.
    std::function<void()> on_back;

    // What is shown, for the painter and the driver.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    // The back button, or null while none is shown.
    std::shared_ptr<Button> backButton() const;
    const std::vector<std::shared_ptr<View>>& leftViews() const { return leftViews_; }
    const std::vector<std::shared_ptr<View>>& rightViews() const { return rightViews_; }
    // Title view, or title label while there is no title view.
    std::shared_ptr<View> titleContentView() const;

    void layoutSubviews() override;
    std::string typeName() const override { return "NavigationBar"; }

private:
    void rebuild();
    void clearParts();

    std::optional<Color> barTintColor_;
    std::shared_ptr<Image> backgroundImage_;
    std::shared_ptr<Image> shadowImage_;
    std::optional<Font> titleFont_;
    std::optional<Color> titleColor_;
    bool translucent_ = true;

    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    std::string backTitle_;  // before it is dropped for want of room
    bool showsBackButton_ = false;
    std::shared_ptr<View> titleView_;
    // The title view's own size when it was installed: the bar narrows it to the room it has, and widens
    // it back to this when the room grows (a bar laid out before it had its width).
    Size titleViewSize_;
    std::weak_ptr<View> sizedTitleView_;
    std::vector<std::shared_ptr<View>> leftViews_;
    std::vector<std::shared_ptr<View>> rightViews_;
};

}  // namespace platform
