/*
 * Builds and tracks the horizontal pager of question pages for one host. makePager creates the
 * paging scroll view, and buildPage then adds pages on demand: either a single QuestionTable or a
 * MaterialPage holding several tables. Each table is recorded under the question it shows so
 * tableOf and reloadQuestion can reach it. removePage drops plain pages, and clear forgets
 * everything. makePager must come before buildPage.
 */
#include "practice/QuestionPager.h"

#include "platform/ui/ScrollView.h"
#include "practice/MaterialPage.h"
#include "practice/PagePictures.h"
#include "practice/QuestionScreen.h"
#include "practice/QuestionTable.h"
#include "platform/UsingPlatform.h"

QuestionPager::QuestionPager(QuestionPageHost& host, std::weak_ptr<ScrollViewDelegate> delegate)
    : host_(host), delegate_(std::move(delegate)) {}

QuestionPager::~QuestionPager() = default;

const std::shared_ptr<ScrollView>& QuestionPager::makePager(Rect frame, int tag, std::size_t pageCount) {
    pager_ = std::make_shared<ScrollView>(frame);
    pager_->setTag(tag);
    pager_->setPagingEnabled(true);
    pager_->setBounces(false);
    pager_->setShowsHorizontalScrollIndicator(false);
    pager_->setShowsVerticalScrollIndicator(false);
    pager_->setDelegate(delegate_);
    PagePictures::watch(pager_);
    // The content width is the page width times the page count, and the height of 0 rules out
    // vertical scrolling. For example, a 375-point frame with 10 pages gives 3750.
    pager_->setContentSize(Size{frame.width() * static_cast<double>(pageCount), 0});
    return pager_;
}

double QuestionPager::pageWidth() const { return pager_ ? pager_->frame().width() : 0; }

void QuestionPager::buildPage(std::size_t index, std::size_t first, std::size_t count, const Value& info, bool material,
                              std::optional<std::size_t> shown, bool clearOfBottomBar) {
    // firstQuestions_ maps a page index to its first question. A failed emplace means the page
    // already exists, so each page is built only once. Page 3 of a 375-point pager sits at x =
    // 1125.
    if (!pager_ || !firstQuestions_.emplace(index, first).second) return;
    const Rect frame(pageWidth() * static_cast<double>(index), 0, pageWidth(), pager_->frame().height());
    // The bottom bar lies over the foot of the pages: their tables scroll their content clear of it.
    auto place = [&](QuestionTable& table) {
        if (clearOfBottomBar) table.setContentInset(EdgeInsets{0, 0, QuestionScreen::kBottomBarHeight, 0});
    };
    if (!material) {
        auto table = QuestionTable::create(host_, first, frame);
        place(*table);
        tables_[first] = table;
        pager_->addSubview(table);
        return;
    }
    // The material page's tables are recorded as first, first + 1 and so on. `shown` selects the
    // inner question without animation.
    auto page = MaterialPage::create(host_, index, frame, info, first, count, delegate_);
    for (std::size_t j = 0; j < page->tables().size(); ++j) {
        place(*page->tables()[j]);
        tables_[first + j] = page->tables()[j];
    }
    if (shown) page->showQuestion(*shown, false);
    materialPages_[index] = page;
    pager_->addSubview(page);
}

bool QuestionPager::removePage(std::size_t index) {
    const auto page = firstQuestions_.find(index);
    // Only plain pages are removed, and a material page returns false. The index is forgotten
    // before the table lookup, so it can be built again even if its table is gone.
    if (page == firstQuestions_.end() || materialPages_.contains(index)) return false;
    const auto found = tables_.find(page->second);
    firstQuestions_.erase(page);
    if (found == tables_.end()) return false;
    found->second->removeAllSubviews();
    found->second->removeFromSuperview();
    tables_.erase(found);
    return true;
}

std::shared_ptr<QuestionTable> QuestionPager::tableOf(std::size_t q) const {
    const auto found = tables_.find(q);
    return found == tables_.end() ? nullptr : found->second;
}

std::shared_ptr<MaterialPage> QuestionPager::materialPageAt(std::size_t page) const {
    const auto found = materialPages_.find(page);
    return found == materialPages_.end() ? nullptr : found->second;
}

std::optional<std::size_t> QuestionPager::materialPageOf(const ScrollView& scrollView) const {
    // Matches by identity against each material page's inner pager. It returns nullopt for any
    // other scroll view.
    for (const auto& [page, material] : materialPages_)
        if (material->pager().get() == &scrollView) return page;
    return std::nullopt;
}

void QuestionPager::reloadQuestion(std::size_t q) const {
    if (auto table = tableOf(q)) table->reloadData();
}

void QuestionPager::clear() {
    // After clear, buildPage does nothing until makePager runs again.
    if (pager_) pager_->removeFromSuperview();
    pager_.reset();
    tables_.clear();
    materialPages_.clear();
    firstQuestions_.clear();
}
