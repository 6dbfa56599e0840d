/*
 * Switches the image between placeholder and fetched picture as the page's nearness changes,
 * checked when a URL is set and on entering a window.
 */
#include "practice/PageImageView.h"

#include "practice/PagePictures.h"

void PageImageView::setPictureURL(std::string url, std::shared_ptr<Image> placeholder) {
    pictureURL_ = std::move(url);
    placeholder_ = std::move(placeholder);
    asked_ = false;
    setImage(placeholder_);
    follow();
}

void PageImageView::follow() {
    // Where it lies is known once it is on screen.
    if (pictureURL_.empty() || !window()) return;
    const auto pictures = PagePictures::of(*this);
    // Without a watching PagePictures the picture counts as near.
    const bool near = !pictures || pictures->isNear(*this);
    // Acts only on a change, so repeated calls fetch nothing again.
    if (near && !asked_) {
        asked_ = true;
        setImageWithURL(pictureURL_, placeholder_);
    } else if (!near && asked_) {
        asked_ = false;
        setImage(placeholder_);
    }
}

void PageImageView::didMoveToWindow() { follow(); }
