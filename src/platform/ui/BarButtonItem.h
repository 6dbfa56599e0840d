#pragma once
// A button of a navigation bar: a title, an image or a view of the app's own. The bar shows a button
// made once for a title or an image (its tap runs on_action); a custom view is shown as it is and
// handles its own touches.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Color.h"

namespace platform {

class Button;
class Image;
class View;

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    static std::shared_ptr<BarButtonItem> withTitle(std::string title, std::function<void()> action = nullptr);
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image,
                                                    std::function<void()> action = nullptr);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    BarButtonItem();
    ~BarButtonItem();

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<Color> color);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    std::function<void()> on_action;

    // What the bar shows: the custom view, or the item's button (made on first use).
    std::shared_ptr<View> view();

private:
    void refreshButton();

    std::string title_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<View> customView_;
    std::shared_ptr<Button> button_;
    bool enabled_ = true;
    std::optional<Color> tintColor_;
    int tag_ = 0;
};

}  // namespace platform
