#pragma once
// Shows a picture: a bundle image, or one downloaded from a URL through the image cache with a
// placeholder in the meantime. Image views take no touches by default.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(Rect frame);
    explicit ImageView(std::shared_ptr<Image> image);

    const std::shared_ptr<Image>& image() const { return image_; }
    // Setting a picture directly also forgets a pending download.
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; }
    // The picture on show: the highlighted one when highlighted and set.
    std::shared_ptr<Image> displayedImage() const;

    // Shows `placeholder` now, then the picture at `url` once the image cache has it (on a later turn of
    // the main loop). A newer call or setImage wins over an older download, and a view gone or showing
    // something else before its picture's decode starts drops that decode. The completion receives the
    // picture, or null when it could not be had (or was dropped); a view gone meanwhile is no matter.
    void setImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder = nullptr,
                         std::function<void(std::shared_ptr<Image>)> completion = nullptr);
    // The URL last asked for ("" when the picture was set directly).
    const std::string& imageURL() const { return imageURL_; }

    // The picture's point size.
    Size sizeThatFits(Size size) const override;

    std::string typeName() const override { return "ImageView"; }

private:
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    bool highlighted_ = false;
    std::string imageURL_;
    LatestCall load_;  // a picture set later replaces one still downloading
};

}  // namespace platform
