/*
 * Implements the banner pager's geometry from a width and a banner count. It also tracks the page
 * the pager last settled on and a one-way frozen flag that removes paging and dots.
 */
#include "home/BannerPagerLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/WebViewError.h"
#include "platform/UsingPlatform.h"

BannerPagerLayout::BannerPagerLayout(double screenWidth, std::size_t banners)
    : width_(std::max(0.0, screenWidth)), banners_(banners) {}

Rect BannerPagerLayout::pageFrame(std::size_t index) const {
    return Rect(static_cast<double>(index) * width_, 0, width_, height());
}

Size BannerPagerLayout::contentSize() const {
    // A zero content size leaves nothing to scroll, which is what stops paging once frozen.
    if (frozen_) return Size{};
    return Size{static_cast<double>(banners_) * width_, height()};
}

Rect BannerPagerLayout::dotsFrame() const {
    // On a 375-wide screen the height is 262.5 and the dots go at y 232.5. A screen 320 or less
    // wide puts them at y 0.
    const double y = width_ <= kNarrowScreenWidth ? 0 : height() - kDotsHeight;
    return Rect(0, y, width_, kDotsHeight);
}

bool BannerPagerLayout::settle(double x) {
    if (banners_ == 0 || width_ <= 0 || !std::isfinite(x)) return false;
    const double last = static_cast<double>(banners_ - 1);
    // The page is the floor of offset over width, clamped to the real pages. With width 375 and 3
    // banners, x 800 gives page 2; x 1500 and x −40 give pages 2 and 0.
    const auto page = static_cast<std::size_t>(std::clamp(std::floor(x / width_), 0.0, last));
    if (page == page_) return false;
    page_ = page;
    return true;
}

bool BannerPagerLayout::freezes(const WebViewError& error, bool inCurrentPager) {
    return inCurrentPager && error.kind != WebViewError::Kind::Cancelled &&
           error.kind != WebViewError::Kind::Interrupted;
}
