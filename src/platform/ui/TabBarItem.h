#pragma once
// What a tab shows: title, image, selected image, badge and title colours per state. An image is either
// tinted by the tab bar (Template) or drawn in its own colours (Original). The tab bar showing the item
// hears of its changes.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Color.h"

namespace platform {

class Image;

enum class ImageRendering { Template, Original };

class TabBarItem {
public:
    TabBarItem() = default;
    TabBarItem(std::string title, std::shared_ptr<Image> image, std::shared_ptr<Image> selectedImage);

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<Image>& image() const { return image_; }
    ImageRendering imageRendering() const { return imageRendering_; }
    void setImage(std::shared_ptr<Image> image, ImageRendering rendering = ImageRendering::Template);
    // Falls back to the image while none is set.
    const std::shared_ptr<Image>& selectedImage() const { return selectedImage_ ? selectedImage_ : image_; }
    ImageRendering selectedImageRendering() const { return selectedImage_ ? selectedRendering_ : imageRendering_; }
    void setSelectedImage(std::shared_ptr<Image> image, ImageRendering rendering = ImageRendering::Template);

    // No value means no badge.
    const std::optional<std::string>& badgeValue() const { return badge_; }
    void setBadgeValue(std::optional<std::string> value);

    // Title colours; empty ones use the tab bar's (grey normal, tint colour selected).
    const std::optional<Color>& titleColor() const { return titleColor_; }
    const std::optional<Color>& selectedTitleColor() const { return selectedTitleColor_; }
    void setTitleColor(std::optional<Color> color);
    void setSelectedTitleColor(std::optional<Color> color);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    friend class TabBar;
    void changed();

    std::string title_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> selectedImage_;
    ImageRendering imageRendering_ = ImageRendering::Template;
    ImageRendering selectedRendering_ = ImageRendering::Template;
    std::optional<std::string> badge_;
    std::optional<Color> titleColor_;
    std::optional<Color> selectedTitleColor_;
    int tag_ = 0;
    std::function<void()> onChange_;  // set by the tab bar showing the item
};

}  // namespace platform
