/*
 * Sorts by vertical centre, then cuts the list into rows and sorts each row by left edge; the
 * stable sorts keep the given order for ties.
 */
#include "platform/automation/ReadingOrder.h"

#include <algorithm>

namespace platform {

std::vector<const ViewOnScreen*> ReadingOrder::sorted(std::vector<const ViewOnScreen*> views) {
    std::stable_sort(views.begin(), views.end(), [](const ViewOnScreen* a, const ViewOnScreen* b) {
        return a->visibleRect.midY() < b->visibleRect.midY();
    });
    std::vector<const ViewOnScreen*> result;
    result.reserve(views.size());
    for (std::size_t start = 0; start < views.size();) {
        const double rowCentre = views[start]->visibleRect.midY();
        // A row is measured from its first view, not chained: centres at 0, 3 and 6 make the rows
        // {0, 3} and {6}.
        std::size_t end = start;
        while (end < views.size() && views[end]->visibleRect.midY() - rowCentre <= kRowTolerance) ++end;
        std::stable_sort(
            views.begin() + static_cast<std::ptrdiff_t>(start), views.begin() + static_cast<std::ptrdiff_t>(end),
            [](const ViewOnScreen* a, const ViewOnScreen* b) { return a->visibleRect.minX() < b->visibleRect.minX(); });
        result.insert(result.end(), views.begin() + static_cast<std::ptrdiff_t>(start),
                      views.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    return result;
}

}  // namespace platform
