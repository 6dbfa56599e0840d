#include "platform/ui/ImageView.h"

#include "platform/ui/RemoteImage.h"

ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(std::shared_ptr<Image> image) : image_(std::move(image)) {
    setUserInteractionEnabled(false);
    if (image_) setFrame(Rect(Point{}, image_->size()));
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    imageURL_.clear();
    ++loadGeneration_;
}

std::shared_ptr<Image> ImageView::displayedImage() const {
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

void ImageView::setImageWithURL(const std::string& url, std::shared_ptr<Image> placeholder,
                                std::function<void(std::shared_ptr<Image>)> completion) {
    setImage(std::move(placeholder));
    imageURL_ = url;
    unsigned long long generation = loadGeneration_;
    std::weak_ptr<ImageView> weak = self<ImageView>();
    RemoteImage::load(url, [weak, generation, completion = std::move(completion)](std::shared_ptr<Image> image) {
        if (auto view = weak.lock(); view && image && view->loadGeneration_ == generation) view->image_ = image;
        if (completion) completion(std::move(image));
    });
}

Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size{}; }
