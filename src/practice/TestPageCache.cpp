/*
 * Keeps built pages in a set. tearDownAround drops plain pages outside the given page and its two
 * neighbours.
 */
#include "practice/TestPageCache.h"

#include "practice/TestPageList.h"

bool TestPageCache::markBuilt(std::size_t page) {
    if (page >= pages_.pageCount()) return false;
    return built_.insert(page).second;
}

std::vector<std::size_t> TestPageCache::tearDownAround(std::size_t page) {
    std::vector<std::size_t> removed;
    for (auto it = built_.begin(); it != built_.end();) {
        const std::size_t built = *it;
        // No subtraction, so page 0 cannot wrap: for page 5, pages 4 to 6 stay.
        const bool near = built + 1 >= page && built <= page + 1;
        if (!near && pages_.isPlainPage(built)) {
            removed.push_back(built);
            it = built_.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}
