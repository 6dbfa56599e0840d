/*
 * Stores what a tab shows. After each setter stores its value it calls the change callback that
 * the tab bar sets on the item, so the bar can update; setTag is the only setter that changes a
 * field without that call.
 */
#include "platform/ui/TabBarItem.h"

#include "platform/ui/Image.h"

namespace platform {

TabBarItem::TabBarItem(std::string title, std::shared_ptr<Image> image, std::shared_ptr<Image> selectedImage)
    : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

void TabBarItem::changed() {
    // No callback is set until a tab bar shows the item, so setters called before then only store
    // their value.
    if (onChange_) onChange_();
}

void TabBarItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void TabBarItem::setImage(std::shared_ptr<Image> image, ImageRendering rendering) {
    image_ = std::move(image);
    imageRendering_ = rendering;
    changed();
}

void TabBarItem::setSelectedImage(std::shared_ptr<Image> image, ImageRendering rendering) {
    selectedImage_ = std::move(image);
    selectedRendering_ = rendering;
    changed();
}

void TabBarItem::setBadgeValue(std::optional<std::string> value) {
    badge_ = std::move(value);
    changed();
}

void TabBarItem::setTitleColor(std::optional<Color> color) {
    titleColor_ = color;
    changed();
}

void TabBarItem::setSelectedTitleColor(std::optional<Color> color) {
    selectedTitleColor_ = color;
    changed();
}

}  // namespace platform
