#pragma once
// A row of dots, one per page, the current one highlighted. A tap left or right of the centre moves one
// page that way and reports ValueChanged.

#include "platform/ui/Control.h"

namespace platform {

class PageControl : public Control {
public:
    PageControl();
    explicit PageControl(Rect frame);

    int numberOfPages() const { return numberOfPages_; }
    // Negative counts as 0; the current page is kept within the pages.
    void setNumberOfPages(int n);
    int currentPage() const { return currentPage_; }
    // Clamped to the pages.
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
    std::optional<Color> pageIndicatorTintColor() const { return pageTint_; }
    void setPageIndicatorTintColor(std::optional<Color> color) { pageTint_ = color; }
    std::optional<Color> currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(std::optional<Color> color) { currentTint_ = color; }

    std::string typeName() const override { return "PageControl"; }

protected:
    void tappedAt(Point point) override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<Color> pageTint_;
    std::optional<Color> currentTint_;
};

}  // namespace platform
