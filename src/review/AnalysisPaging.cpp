/*
 * Tracks which analysis pages are built, which page is current and which question each built page
 * shows. open() and pagedTo() return the pages the views must build, and add() records each page
 * once.
 */
#include "review/AnalysisPaging.h"

#include <algorithm>

void AnalysisPaging::add(std::vector<Build>& builds, std::size_t page, bool fromRight) {
    // Out-of-range pages and pages already built are skipped, so no page is built twice.
    if (page >= pageCount() || !built_.insert(page).second) return;
    const PracticePages::Page shown = pages_.page(page);
    // From the right, a page with first question 4 and 3 questions shows question 6.
    shown_[page] = fromRight ? shown.firstQuestion + shown.questionCount - 1 : shown.firstQuestion;
    builds.push_back({page, fromRight});
}

std::vector<AnalysisPaging::Build> AnalysisPaging::open(std::optional<AnalysisStart> start) {
    std::vector<Build> builds;
    if (pageCount() == 0) return builds;
    std::size_t page = 0;
    std::size_t question = 0;
    if (start) {
        // The page of that info, or of the next info with a page; the last page past the end.
        page = pageCount() - 1;
        for (std::size_t p = 0; p < pageCount(); ++p) {
            if (pages_.page(p).info >= start->info) {
                page = p;
                break;
            }
        }
        question = std::min(start->question, pages_.page(page).questionCount - 1);
    }
    current_ = page;
    add(builds, page, false);
    // This overrides add()'s first question with the start question, clamped to the page: start
    // question 9 on a 5-question page gives 4.
    shown_[page] = pages_.page(page).firstQuestion + question;
    // Build order is the current page, then the pages left and right at distance 1, then at
    // distance 2.
    if (page >= 1) add(builds, page - 1, true);
    add(builds, page + 1, false);
    if (page >= 2) add(builds, page - 2, true);
    add(builds, page + 2, false);
    return builds;
}

std::optional<std::vector<AnalysisPaging::Build>> AnalysisPaging::pagedTo(std::size_t page) {
    if (page >= pageCount() || page == current_) return std::nullopt;
    current_ = page;
    std::vector<Build> builds;
    if (page >= 1) add(builds, page - 1, true);
    add(builds, page, false);
    add(builds, page + 1, false);
    return builds;
}

void AnalysisPaging::pagedInPage(std::size_t page, std::size_t indexInPage) {
    const PracticePages::Page shown = pages_.page(page);
    if (!built_.contains(page) || indexInPage >= shown.questionCount) return;
    shown_[page] = shown.firstQuestion + indexInPage;
}

std::optional<std::size_t> AnalysisPaging::shownOn(std::size_t page) const {
    const auto found = shown_.find(page);
    if (found == shown_.end()) return std::nullopt;
    return found->second;
}
