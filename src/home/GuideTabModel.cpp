/*
 * Holds the guides tab's pages and its refresh flags: needupdate_ for the first list, lneedupdate_
 * and the one-shot xxxOnce_ for the second, and badgeOnce_ for the new-message rule. Each event
 * returns the list to refresh now, or none.
 */
#include "home/GuideTabModel.h"

GuideTabModel::GuideTabModel(const Value& guideCategory) {
    for (const Value& entry : guideCategory.items()) {
        if (menuArray_.size() == kMaxPages) break;
        if (!entry.isDictionary()) continue;
        menuArray_.push_back(entry);
        menuArr_.push_back(entry["n"].serverText());
    }
}

std::string GuideTabModel::key(std::size_t page) const {
    return page < pageCount() ? menuArray_[page]["key"].serverText() : std::string();
}

std::string GuideTabModel::emptyText(std::size_t page) const {
    return std::string("暂无").append(page < pageCount() ? menuArr_[page] : std::string()).append("指南");
}

GuideTabModel::Refresh GuideTabModel::viewDidLoad() { return existing(0); }

GuideTabModel::Refresh GuideTabModel::showPage(std::size_t page) {
    if (page >= pageCount()) return std::nullopt;
    currenIndex_ = page;
    return tableViewStarUpdate(page);
}

GuideTabModel::Refresh GuideTabModel::tableViewStarUpdate(std::size_t page) {
    // Any page other than 0 stands for the second list. Its first showing loads it once and clears
    // lneedupdate_, since that load is already fresh.
    if (page != 0) {
        if (xxxOnce_) {
            xxxOnce_ = false;
            lneedupdate_ = false;
            return existing(1);
        }
        if (lneedupdate_) {
            lneedupdate_ = false;
            return existing(1);
        }
        return std::nullopt;
    }
    if (!needupdate_) return std::nullopt;
    needupdate_ = false;
    return existing(0);
}

GuideTabModel::Refresh GuideTabModel::updateData() {
    // Both lists are marked stale, then the flag of the page shown is cleared because it refreshes
    // now. With page 0 shown, lneedupdate_ stays true, so the second list refreshes when it is
    // next shown.
    needupdate_ = true;
    lneedupdate_ = true;
    if (currenIndex_ == 0) {
        needupdate_ = false;
    } else {
        lneedupdate_ = false;
    }
    return existing(currenIndex_);
}

GuideTabModel::Refresh GuideTabModel::appeared(const Value& newMsg) {
    if (!badgeOnce_ || newMsg.intValue() < 1) return std::nullopt;
    return updateData();
}
