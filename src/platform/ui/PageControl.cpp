/*
 * Keeps the current page between 0 and numberOfPages - 1 (0 when there are no pages), and moves it
 * one page per tap.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace platform {

PageControl::PageControl() = default;

PageControl::PageControl(Rect frame) : Control(frame) {}

void PageControl::setNumberOfPages(int n) {
    numberOfPages_ = std::max(0, n);
    // Re-clamps the current page: with 5 pages and page 4 current, setting 3 pages moves it to
    // page 2.
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) { currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1)); }

void PageControl::tappedAt(Point point) {
    int before = currentPage_;
    setCurrentPage(point.x < bounds().width() / 2 ? currentPage_ - 1 : currentPage_ + 1);
    if (currentPage_ != before) sendActions(ControlEvent::ValueChanged);
}

}  // namespace platform
