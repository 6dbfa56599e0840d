#pragma once
// A picture on a question page: asked for only while its page is near the one shown (PagePictures),
// and let go, back to the placeholder, when its page moves away. Outside a watched pager it behaves
// as an image view with a URL.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/UsingPlatform.h"

class PageImageView : public ImageView {
public:
    using ImageView::ImageView;

    // The picture to show once the page is near; `placeholder` meanwhile and while it is far.
    void setPictureURL(std::string url, std::shared_ptr<Image> placeholder = nullptr);
    const std::string& pictureURL() const { return pictureURL_; }
    // Fetches or drops the picture as its page is near or far now.
    void follow();

    void didMoveToWindow() override;

private:
    std::string pictureURL_;
    std::shared_ptr<Image> placeholder_;
    bool asked_ = false;
};
