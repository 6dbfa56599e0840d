#include "practice/TestPageCache.h"

#include "practice/TestPageList.h"

TestPageCache::TestPageCache(const TestPageList& pages) {
    for (std::size_t page = 0; page < pages.pageCount(); ++page) plain_.push_back(pages.isPlainPage(page));
}

bool TestPageCache::markBuilt(std::size_t page) {
    if (page >= plain_.size()) return false;
    return built_.insert(page).second;
}

std::vector<std::size_t> TestPageCache::tearDownAround(std::size_t page) {
    std::vector<std::size_t> removed;
    for (auto it = built_.begin(); it != built_.end();) {
        const std::size_t built = *it;
        const bool near = built + 1 >= page && built <= page + 1;
        if (plain_[built] && !near) {
            removed.push_back(built);
            it = built_.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}
