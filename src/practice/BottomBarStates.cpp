/*
 * Keeps a hidden flag per page in a map; a page with no entry reads as shown, and reset drops
 * every entry.
 */
#include "practice/BottomBarStates.h"

void BottomBarStates::reset(std::size_t pageCount) {
    pageCount_ = pageCount;
    hidden_.clear();
}

bool BottomBarStates::isHidden(std::size_t page) const {
    const auto found = hidden_.find(page);
    return found != hidden_.end() && found->second;
}

void BottomBarStates::set(std::size_t page, bool hidden) {
    if (page < pageCount_) hidden_[page] = hidden;
}
