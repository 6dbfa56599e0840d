#include "platform/ui/ImageView.h"

#include "platform/ui/RemoteImage.h"

namespace platform {

ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(std::shared_ptr<Image> image) : image_(std::move(image)) {
    setUserInteractionEnabled(false);
    if (image_) setFrame(Rect(Point{}, image_->size()));
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    imageURL_.clear();
    load_.cancel();
}

std::shared_ptr<Image> ImageView::displayedImage() const {
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

void ImageView::setImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder,
                                std::function<void(std::shared_ptr<Image>)> completion) {
    setImage(std::move(placeholder));
    imageURL_ = url;
    auto show = load_.bind(this, [](ImageView& view, const std::shared_ptr<Image>& image) {
        if (image) view.image_ = image;
    });
    // Waited for while this is the view's load: a view gone or showing another picture by the time its
    // decode would start drops the decode. The completion hears the outcome either way (null when dropped).
    RemoteImage::load(
        url,
        [show, completion = std::move(completion)](std::shared_ptr<Image> image) {
            show(image);
            if (completion) completion(std::move(image));
        },
        load_.current());
}

Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size{}; }

}  // namespace platform
