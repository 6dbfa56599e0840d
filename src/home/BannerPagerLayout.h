#pragma once
// The geometry of home's banner pager: one page per banner, W wide and 0.7·W high, side by side; page
// dots for two or more banners, 30 points above the header's bottom edge, or at its top on a screen at
// most 320 points wide. Once a banner has failed the pager is frozen: it no longer pages and shows no dots.

#include <cstddef>

#include "platform/foundation/Geometry.h"
#include "platform/UsingPlatform.h"

namespace platform {
struct WebViewError;
}

class BannerPagerLayout {
public:
    static constexpr double kHeightRatio = 0.7;
    static constexpr double kDotsHeight = 30;
    static constexpr double kNarrowScreenWidth = 320;

    BannerPagerLayout(double screenWidth, std::size_t banners);

    std::size_t banners() const { return banners_; }
    // The header, the pager and each page are this high.
    double height() const { return width_ * kHeightRatio; }
    Rect frame() const { return Rect(0, 0, width_, height()); }
    Rect pageFrame(std::size_t index) const;
    // Zero once frozen.
    Size contentSize() const;
    bool showsDots() const { return banners_ > 1 && !frozen_; }
    Rect dotsFrame() const;

    std::size_t currentPage() const { return page_; }
    // The pager came to rest at horizontal offset `x`: true when that is another page, so the dots follow.
    // Offsets outside the pages give the nearest page.
    bool settle(double x);

    void freeze() { frozen_ = true; }
    bool isFrozen() const { return frozen_; }
    // Whether a banner's failed load freezes the pager: only a failure of a page in the pager shown now,
    // and not a load that a newer navigation cancelled or whose redirect was refused.
    static bool freezes(const WebViewError& error, bool inCurrentPager);

private:
    double width_;
    std::size_t banners_;
    std::size_t page_ = 0;
    bool frozen_ = false;
};
