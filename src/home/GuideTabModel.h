#pragma once
// What the guides tab decides, without its views: the categories it pages (the exam structure's
// guide_category as held when it was built, one page for each entry present, at most two), the page
// shown, and when each list refreshes. Every decision names the list whose pull-down starts now:
// - the first list loads as soon as the tab is built; the second when its page is first shown;
// - "updatesub" marks both lists stale and refreshes the one shown, the other when next shown;
// - each appearance clears the badge and, once the first list's first page was answered (a refusal
//   counts, a transport failure does not), refreshes as "updatesub" does while the stored user record
//   holds new messages (new_msg of 1 or more).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class GuideTabModel {
public:
    static constexpr std::size_t kMaxPages = 2;
    using Refresh = std::optional<std::size_t>;  // the list to refresh now, if any

    // `guideCategory`: the entries {n, key}; anything that is no list, or entries that are no records,
    // give fewer pages.
    explicit GuideTabModel(const Value& guideCategory = Value());

    std::size_t pageCount() const { return menuArray_.size(); }
    // The names `n` of the pages, the segments' titles.
    const std::vector<std::string>& menuArr() const { return menuArr_; }
    // The category key a page's list sends; "" past the pages.
    std::string key(std::size_t page) const;
    // "暂无%@指南" with the page's name.
    std::string emptyText(std::size_t page) const;
    std::size_t currenIndex() const { return currenIndex_; }

    // The tab was built.
    Refresh viewDidLoad();
    // Page `page` is shown (the segment chosen, or the pager come to rest on it).
    Refresh showPage(std::size_t page);
    // "updatesub".
    Refresh updateData();
    // The first list's first page was answered, refused or not.
    void firstListAnswered() { badgeOnce_ = true; }
    // The tab appeared with the stored user record's new_msg.
    Refresh appeared(const Value& newMsg);

    bool needupdate() const { return needupdate_; }
    bool lneedupdate() const { return lneedupdate_; }
    bool xxxOnce() const { return xxxOnce_; }
    bool badgeOnce() const { return badgeOnce_; }

private:
    Refresh tableViewStarUpdate(std::size_t page);
    Refresh existing(std::size_t page) const { return page < pageCount() ? Refresh(page) : std::nullopt; }

    std::vector<Value> menuArray_;
    std::vector<std::string> menuArr_;
    std::size_t currenIndex_ = 0;
    bool needupdate_ = false;
    bool lneedupdate_ = true;
    bool xxxOnce_ = true;
    bool badgeOnce_ = false;
};
