/*
 * Shows the full-screen picture viewer. showImageView clears any earlier views, builds a paging
 * root scroll view with one slot per full-size URL and only the requested page, then joins the key
 * window and fades the backdrop in. Each page is a zooming scroll view holding the picture and a
 * progress ring, kept in pages_ by index and tagged index + 1 so delegate callbacks can find it. A
 * page is built when paging first lands on it, and its download fills the ring and then fits the
 * full picture to the width. hideAction animates the picture back to its thumbnail and tears
 * everything down.
 */
#include "home/ShowScrollView.h"

#include <cmath>
#include <cstdio>

#include "home/ProgressBar.h"
#include "home/ShowScrollGeometry.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RemoteImage.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

ShowScrollView::ShowScrollView(Rect frame) : View(frame) { setBackgroundColor(std::nullopt); }

Size ShowScrollView::screenSize() const { return Screen::main().size(); }

const ShowScrollView::Page* ShowScrollView::pageAt(std::size_t index) const {
    const auto found = pages_.find(index);
    return found == pages_.end() ? nullptr : &found->second;
}

std::shared_ptr<ScrollView> ShowScrollView::page(std::size_t index) const {
    const Page* page = pageAt(index);
    return page ? page->scroll : nullptr;
}

std::shared_ptr<ImageView> ShowScrollView::pageImage(std::size_t index) const {
    const Page* page = pageAt(index);
    return page ? page->image : nullptr;
}

std::shared_ptr<ProgressBar> ShowScrollView::pageRing(std::size_t index) const {
    const Page* page = pageAt(index);
    return page ? page->ring : nullptr;
}

void ShowScrollView::showImageView() {
    // count() is the number of full-size URLs, so with none nothing is built or shown.
    if (count() == 0) return;
    currenIndex_ = ShowScrollGeometry::clampedIndex(requestedIndex_, count());
    const Size size = bounds().size;

    // A repeated call replaces the backdrop, root scroll view, pages and page control instead of
    // stacking new ones.
    if (bgView_) bgView_->removeFromSuperview();
    bgView_ = std::make_shared<View>(Rect(Point{}, size));
    bgView_->setBackgroundColor(Color::black());
    bgView_->setAlpha(0);
    addSubview(bgView_);

    if (roootScroll_) {
        roootScroll_->removeAllSubviews();
        roootScroll_->removeFromSuperview();
        pages_.clear();
        endScrollArray_.clear();
    }
    // 20 points wider than the screen: each page sits 10 points inside its slot, so a gap of backdrop
    // separates two pictures while swiping.
    roootScroll_ =
        std::make_shared<ScrollView>(Rect(-kPageGap, 0, screenSize().width + 2 * kPageGap, screenSize().height));
    roootScroll_->setBackgroundColor(std::nullopt);
    roootScroll_->setPagingEnabled(true);
    roootScroll_->setShowsHorizontalScrollIndicator(false);
    roootScroll_->setShowsVerticalScrollIndicator(false);
    roootScroll_->setDelegate(sharedSelf());
    roootScroll_->setTag(kRootScrollTag);

    // initCurrenScroll reads roootScroll_'s frame width for the page's x, so it must run after
    // roootScroll_ is created.
    initCurrenScroll(currenIndex_);

    // Each slot is the viewer width plus 20. Three pictures on a 320-wide viewer give 1020 of
    // content, and index 2 opens at offset 340 × 2 = 680.
    roootScroll_->setContentSize({(size.width + 2 * kPageGap) * static_cast<double>(count()), 0});
    roootScroll_->setContentOffset({roootScroll_->frame().width() * static_cast<double>(currenIndex_), 0}, false);
    addSubview(roootScroll_);

    if (pageControl_) pageControl_->removeFromSuperview();
    pageControl_.reset();
    // The page control appears only with two or more pictures.
    if (count() >= 2) {
        pageControl_ = std::make_shared<PageControl>(Rect(0, size.height - 30, size.width, 30));
        pageControl_->setNumberOfPages(static_cast<int>(count()));
        pageControl_->setCurrentPage(static_cast<int>(currenIndex_));
        addSubview(pageControl_);
    }
    show();
}

void ShowScrollView::show() {
    auto window = Application::shared().keyWindow();
    // Without a key window the viewer stays off screen and the backdrop stays transparent.
    if (!window) return;
    setFrame(window->bounds());
    window->addSubview(shared_from_this());
    const std::shared_ptr<View> backdrop = bgView_;
    View::animate(kFadeDuration, [backdrop] { backdrop->setAlpha(kBackdropAlpha); });
}

void ShowScrollView::initCurrenScroll(std::size_t index) {
    const Size viewer = bounds().size;
    const Size screen = screenSize();
    const Rect thumbnail = ShowScrollGeometry::thumbnailRect(imageArray_, index, screen);
    const Rect centred = ShowScrollGeometry::centred(thumbnail.size, screen);

    Page page;
    // The page sits at its slot's start plus 10. Index 1 on a 340-wide root lands at x 350,
    // leaving 10 points of backdrop on each side of a 320-wide page.
    page.scroll = std::make_shared<ScrollView>(
        Rect(static_cast<double>(index) * roootScroll_->frame().width() + kPageGap, 0, viewer.width, viewer.height));
    page.scroll->setShowsHorizontalScrollIndicator(false);
    page.scroll->setShowsVerticalScrollIndicator(false);
    page.scroll->setMinimumZoomScale(1);
    page.scroll->setMaximumZoomScale(2);
    page.scroll->setDecelerationRate(0.5);
    page.scroll->setDelegate(sharedSelf());
    // Pages are tagged from 1. The delegate callbacks subtract 1 to find the pages_ entry and then
    // check that the scroll view matches it.
    page.scroll->setTag(static_cast<int>(index) + 1);

    // The first page grows from its place in the card; later ones start at thumbnail size in the centre.
    page.image = std::make_shared<ImageView>(once_ ? thumbnail : centred);
    // The flag is never set again, so only the first page ever built on this viewer starts from
    // the thumbnail's place.
    once_ = false;
    page.image->setContentMode(ContentMode::ScaleAspectFill);
    page.image->setClipsToBounds(true);
    page.image->setUserInteractionEnabled(true);
    page.scroll->addSubview(page.image);
    // The thumbnail URL shows at once; a missing thumbnail gets an empty URL.
    page.image->setImageWithURL(index < thumbUrlArray_.size() ? thumbUrlArray_[index] : std::string());

    page.ring = std::make_shared<ProgressBar>(
        Rect((screen.width - kRingSide) / 2, (screen.height - kRingSide) / 2, kRingSide, kRingSide));
    page.scroll->addSubview(page.ring);

    const std::shared_ptr<ImageView> image = page.image;
    View::animate(kMoveDuration, [image, centred] { image->setFrame(centred); });

    auto doubleTap = std::make_shared<TapGestureRecognizer>(bindWeak(this, &ShowScrollView::zoomImageView));
    doubleTap->setNumberOfTapsRequired(2);
    auto singleTap = std::make_shared<TapGestureRecognizer>(bindWeak(this, &ShowScrollView::hideAction));
    // The single tap waits for the double tap to fail, so a double tap zooms without also closing
    // the viewer.
    singleTap->requireGestureRecognizerToFail(doubleTap);
    page.scroll->addGestureRecognizer(singleTap);
    page.scroll->addGestureRecognizer(doubleTap);

    roootScroll_->addSubview(page.scroll);
    pages_[index] = page;
    char text[32];
    std::snprintf(text, sizeof text, "%zu", index);
    endScrollArray_.emplace_back(text);
    // The download starts after the page is stored, so its progress callback can already find the
    // ring.
    download(index);
}

void ShowScrollView::download(std::size_t index) {
    const std::string url = imageUrlArray_[index];
    // The callbacks hold the viewer only weakly and look the page up again each time, since
    // hideAction clears pages_ and the viewer may have left the window.
    std::weak_ptr<ShowScrollView> weak = sharedSelf();
    RemoteImage::download(
        url,
        [weak, index](std::int64_t received, std::int64_t expected) {
            auto self = weak.lock();
            const Page* page = self ? self->pageAt(index) : nullptr;
            if (!page || !page->ring) return;
            page->ring->setReceivedSize(received);
            page->ring->setExpectedSize(expected);
        },
        [weak, index, url](const std::shared_ptr<Image>& full) {
            auto self = weak.lock();
            if (!self || !self->pages_.count(index)) return;
            Page& page = self->pages_[index];
            if (page.ring) page.ring->removeFromSuperview();
            page.ring.reset();
            // A download that failed leaves the thumbnail where it is.
            if (!full) return;
            // imageSize_ holds the size of whichever page's download finished last.
            self->imageSize_ = full->size();
            const Rect fitted = ShowScrollGeometry::fittedToWidth(full->size(), page.scroll->bounds().size);
            const std::shared_ptr<ImageView> image = page.image;
            View::animate(kMoveDuration, [image, fitted] { image->setFrame(fitted); });
            image->setImageWithURL(url);
        });
}

void ShowScrollView::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    if (&scrollView != roootScroll_.get() || roootScroll_->frame().width() <= 0) return;
    // The page index is the offset divided by the root width, rounded down, so offset 680 on a
    // 340-wide root gives 2. Landing back on the shown page changes nothing.
    const double offset = std::floor(scrollView.contentOffset().x / roootScroll_->frame().width());
    if (offset < 0) return;
    const std::size_t index = ShowScrollGeometry::clampedIndex(static_cast<long long>(offset), count());
    if (index == currenIndex_) return;
    // The scale resets to 1 so the next double tap on the new page zooms in.
    zoomScale_ = 1;
    currenIndex_ = index;
    if (pageControl_) pageControl_->setCurrentPage(static_cast<int>(index));
    if (!pageAt(index)) initCurrenScroll(index);
    // Only the neighbours are reset to scale 1; the page now shown keeps its state.
    resetImageViewFrame();
}

void ShowScrollView::resetImageViewFrame() {
    if (currenIndex_ >= 1) resetPage(currenIndex_ - 1);
    // currenIndex_ + 2 <= count() tests that a next page exists, so index 2 of 3 has none.
    if (currenIndex_ + 2 <= count()) resetPage(currenIndex_ + 1);
}

void ShowScrollView::resetPage(std::size_t index) {
    const Page* page = pageAt(index);
    if (!page) return;
    page->scroll->setZoomScale(1, false);
    page->image->setFrame(ShowScrollGeometry::recentred(page->image->frame(), bounds().size));
    // The content size follows the re-centred image, so the scroll range matches scale 1.
    page->scroll->setContentSize(page->image->frame().size);
}

void ShowScrollView::zoomImageView(TapGestureRecognizer& tap) {
    auto scroll = std::dynamic_pointer_cast<ScrollView>(tap.view());
    // A tag of 0 or below maps to index 0, and the pointer check then rejects any scroll view that
    // is not that page's.
    const Page* page = scroll ? pageAt(static_cast<std::size_t>(std::max(scroll->tag() - 1, 0))) : nullptr;
    if (!page || page->scroll != scroll) return;
    const Point at = tap.locationInView(this);
    // A scale from 1 up to, but not including, 2 zooms in to 2 around the tap, so after a pinch to
    // 1.5 a double tap goes to 2. Any other value zooms back out to 1.
    if (zoomScale_ >= 1 && zoomScale_ < 2) {
        zoomScale_ = 2;
        scroll->zoomToRect(ShowScrollGeometry::zoomTarget(at, page->image->frame(), bounds().size), true);
    } else {
        zoomScale_ = 1;
        scroll->setZoomScale(1, true);
    }
}

std::shared_ptr<View> ShowScrollView::viewForZooming(ScrollView& scrollView) {
    // The root scroll view returns no view, so paging never zooms.
    if (&scrollView == roootScroll_.get()) return nullptr;
    const Page* page = pageAt(static_cast<std::size_t>(std::max(scrollView.tag() - 1, 0)));
    return page && page->scroll.get() == &scrollView ? page->image : nullptr;
}

void ShowScrollView::scrollViewDidEndZooming(ScrollView& scrollView, View*, double scale) {
    if (&scrollView == roootScroll_.get()) return;
    const Page* page = pageAt(static_cast<std::size_t>(std::max(scrollView.tag() - 1, 0)));
    if (!page || page->scroll.get() != &scrollView) return;
    const std::shared_ptr<ImageView> image = page->image;
    const Rect centred = ShowScrollGeometry::recentred(image->frame(), bounds().size);
    View::animate(kFadeDuration, [image, centred] { image->setFrame(centred); });
    // The content size matches the zoomed image so panning reaches all of it.
    scrollView.setContentSize(image->frame().size);
    // The pinch's final scale is kept so the next double tap knows which way to go.
    zoomScale_ = scale;
}

void ShowScrollView::hideAction() {
    const Page* page = pageAt(currenIndex_);
    if (!page) return;
    // Interaction stays off until teardown, so no tap can start a second animation.
    setUserInteractionEnabled(false);
    const std::shared_ptr<ImageView> image = page->image;
    const Rect onViewer = image->convertRectTo(image->bounds(), this);
    image->setContentMode(ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    // The picture leaves its page for the viewer at the same on-screen place, so the shrink to the
    // thumbnail runs in the viewer's coordinates.
    addSubview(image);
    image->setFrame(onViewer);
    setClipsToBounds(true);
    const Rect thumbnail = ShowScrollGeometry::thumbnailRect(imageArray_, currenIndex_, screenSize());
    const std::shared_ptr<View> backdrop = bgView_;
    View::animate(
        kMoveDuration,
        [backdrop, image, thumbnail] {
            if (backdrop) backdrop->setAlpha(0);
            image->setFrame(thumbnail);
        },
        [self = sharedSelf()](bool) {
            self->setUserInteractionEnabled(true);
            if (self->roootScroll_) {
                self->roootScroll_->removeAllSubviews();
                self->roootScroll_->removeFromSuperview();
            }
            self->pages_.clear();
            self->removeAllSubviews();
            self->removeFromSuperview();
        });
}
