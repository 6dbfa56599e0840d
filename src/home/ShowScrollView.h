#pragma once
// The full-screen image viewer over the key window. The tapped thumbnail grows from its place in the card
// to the screen's centre over a darkening backdrop while its full picture downloads under a ring showing
// the progress; the full picture then fills the width. Pages are built the first time they are shown;
// a double tap zooms between 1x and 2x (a pinch anywhere between), a single tap shrinks the picture back
// onto its thumbnail and the viewer leaves the window. Inputs are set before showImageView(); the window
// holds the viewer while it is shown.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

class ProgressBar;
namespace platform {
class ImageView;
class PageControl;
class ScrollView;
class TapGestureRecognizer;
}  // namespace platform

class ShowScrollView : public View, public ScrollViewDelegate {
public:
    static constexpr int kRootScrollTag = 9999;
    static constexpr double kPageGap = 10;
    static constexpr double kBackdropAlpha = 0.94;
    static constexpr double kFadeDuration = 0.3;
    static constexpr double kMoveDuration = 0.4;
    static constexpr double kRingSide = 30;

    explicit ShowScrollView(Rect frame);

    // The index of the picture shown first (clamped to the pictures when shown); later the one shown.
    std::size_t currenIndex() const { return currenIndex_; }
    void setCurrenIndex(long long index) { requestedIndex_ = index; }
    void setImageUrlArray(std::vector<std::string> urls) { imageUrlArray_ = std::move(urls); }
    void setThumbUrlArray(std::vector<std::string> urls) { thumbUrlArray_ = std::move(urls); }
    // The thumbnails' rectangles on the screen: {x, y, width, height} as decimal texts.
    void setImageArray(Value rects) { imageArray_ = std::move(rects); }

    // Builds the first page and shows the viewer on the key window; nothing without pictures.
    void showImageView();
    // The single tap: shrinks the picture shown onto its thumbnail, then leaves the window.
    void hideAction();
    // The double tap on a page.
    void zoomImageView(TapGestureRecognizer& tap);

    const std::shared_ptr<ScrollView>& roootScroll() const { return roootScroll_; }
    const std::shared_ptr<View>& bgView() const { return bgView_; }
    const std::shared_ptr<PageControl>& pageControl() const { return pageControl_; }
    double zoomScale() const { return zoomScale_; }
    // The indices of the pages built, in the order they were built, as "%zd" texts.
    const std::vector<std::string>& endScrollArray() const { return endScrollArray_; }
    Size imageSize() const { return imageSize_; }
    // A built page (tagged index + 1), its picture and its ring (null once the download ended).
    std::shared_ptr<ScrollView> page(std::size_t index) const;
    std::shared_ptr<ImageView> pageImage(std::size_t index) const;
    std::shared_ptr<ProgressBar> pageRing(std::size_t index) const;

    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;
    std::shared_ptr<View> viewForZooming(ScrollView& scrollView) override;
    void scrollViewDidEndZooming(ScrollView& scrollView, View* view, double scale) override;

    std::string typeName() const override { return "ShowScrollView"; }

private:
    struct Page {
        std::shared_ptr<ScrollView> scroll;
        std::shared_ptr<ImageView> image;
        std::shared_ptr<ProgressBar> ring;
    };

    void initCurrenScroll(std::size_t index);
    void download(std::size_t index);
    void resetImageViewFrame();
    void resetPage(std::size_t index);
    void show();
    std::size_t count() const { return imageUrlArray_.size(); }
    Size screenSize() const;
    const Page* pageAt(std::size_t index) const;
    std::shared_ptr<ShowScrollView> sharedSelf() { return self<ShowScrollView>(); }

    long long requestedIndex_ = 0;
    std::size_t currenIndex_ = 0;
    std::vector<std::string> imageUrlArray_;
    std::vector<std::string> thumbUrlArray_;
    Value imageArray_ = Value::array();

    std::shared_ptr<ScrollView> roootScroll_;
    std::shared_ptr<View> bgView_;
    std::shared_ptr<PageControl> pageControl_;
    double zoomScale_ = 1;
    bool once_ = true;
    std::vector<std::string> endScrollArray_;
    Size imageSize_;
    std::map<std::size_t, Page> pages_;
};
