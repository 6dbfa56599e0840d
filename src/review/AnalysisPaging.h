#pragma once
// The pages of the answer-analysis pager and where the user is on them, without views. One page per info
// that shows a question (PracticePages: a shared material with all its questions, any other info with
// its first); questions are addressed by their position in that flat list, which is also their table's
// tag and, less one, the number the counter shows.
//
// Pages are built lazily: opening builds the start page and up to two on each side, paging to a page
// builds its missing neighbours; a page once built stays. A page built from the right (the user comes
// back to it) opens on its last question, any other on its first, the start page on the start question.
// Each page keeps the question it shows.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/foundation/Value.h"
#include "practice/PracticePages.h"
#include "review/AnalysisStart.h"
#include "platform/UsingPlatform.h"

class AnalysisPaging {
public:
    struct Build {
        std::size_t page = 0;
        bool fromRight = false;
        bool operator==(const Build&) const = default;
    };

    // `infos`: the pager's list.
    explicit AnalysisPaging(const Value& infos) : pages_(infos) {}

    const PracticePages& pages() const { return pages_; }
    std::size_t pageCount() const { return pages_.count(); }
    std::size_t questionCount() const { return pages_.questionCount(); }
    // Missing out of range.
    Value question(std::size_t q) const { return pages_.questions()[q]; }

    // Opens at `start` (clamped into the list: an info past the end opens the last page, a question past
    // its page's end that page's last question), at the first page without one. The pages to build, in
    // order; they count as built from now on.
    std::vector<Build> open(std::optional<AnalysisStart> start);
    // The info pager came to rest on `page`: nothing unless it is another page of the list; else the
    // neighbours still to build (the one before from the right, the page, the one after).
    std::optional<std::vector<Build>> pagedTo(std::size_t page);
    // The question pager of a built page came to rest on its question `indexInPage` (checked).
    void pagedInPage(std::size_t page, std::size_t indexInPage);

    std::size_t currentPage() const { return current_; }
    // The question shown: nothing only for an empty list.
    std::optional<std::size_t> shownQuestion() const { return shownOn(current_); }
    // The question a built page shows; nothing for a page not built.
    std::optional<std::size_t> shownOn(std::size_t page) const;
    bool isBuilt(std::size_t page) const { return built_.contains(page); }

private:
    void add(std::vector<Build>& builds, std::size_t page, bool fromRight);

    PracticePages pages_;
    std::size_t current_ = 0;
    std::set<std::size_t> built_;
    std::map<std::size_t, std::size_t> shown_;  // page -> question position
};
