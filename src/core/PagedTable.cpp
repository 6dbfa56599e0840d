/*
 * Couples a PagedList to a table's pull-down header and load-more footer. The header's action
 * sends a first page and the footer's sends the next one; each reply updates the list, reloads the
 * table and sets the footer's state. refreshing_ marks a first page on its way: a load-more is
 * turned away until firstPageEnded clears the flag. The header and footer are created only when
 * first needed. Each request's callbacks hold this object until they run.
 */
#include "core/PagedTable.h"

#include "core/ApiCall.h"
#include "core/LoadView.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

PagedTable::PagedTable(std::shared_ptr<TableView> table, std::string function, PagedList::Keys keys,
                       std::weak_ptr<ViewController> host)
    : tableView_(std::move(table)), function_(std::move(function)), host_(std::move(host)), list_(std::move(keys)) {}

std::shared_ptr<PagedTable> PagedTable::create(std::shared_ptr<TableView> table, std::string function,
                                               PagedList::Keys keys, std::weak_ptr<ViewController> host) {
    auto paged = std::make_shared<PagedTable>(std::move(table), std::move(function), std::move(keys), std::move(host));
    // No separator lines under the last row.
    paged->tableView_->setTableFooterView(std::make_shared<View>());
    return paged;
}

void PagedTable::setFooterFont(Font font) {
    footerFont_ = std::move(font);
    if (loadMoreFooter_) loadMoreFooter_->setTitleFont(footerFont_);
}

void PagedTable::setEmptyView(std::shared_ptr<LoadView> view, std::string text, Value picture) {
    emptyView_ = std::move(view);
    emptyText_ = std::move(text);
    emptyPicture_ = std::move(picture);
}

void PagedTable::startRefreshing() {
    if (!refreshHeader_) {
        refreshHeader_ = RefreshHeader::create(bindWeak(this, &PagedTable::loadNewData));
        refreshHeader_->attachTo(tableView_);
    }
    // A header that is already refreshing gets a direct loadNewData. That starts a new load, so
    // the pending first page's outcome is dropped.
    if (refreshHeader_->isRefreshing()) loadNewData();
    else refreshHeader_->beginRefreshing();
}

void PagedTable::loadNewData() {
    showEmptyView(false);
    // A load-more under way belongs to the list this first page replaces: its outcome will be dropped.
    if (loadMoreFooter_ && loadMoreFooter_->isRefreshing()) loadMoreFooter_->endRefreshing();
    refreshing_ = true;
    // The callbacks capture this shared pointer, which keeps the PagedTable alive while the call
    // is out.
    auto self = shared_from_this();
    auto indicator = firstLoadIndicator_.lock();
    list_.firstPage(function_, params_)
        .forScreen(host_.lock())
        .indicatorOn(list_.isEmpty() ? indicator : nullptr)
        .alsoWhenRefused([self](const ApiReply&) {
            if (self->on_firstPageAnswered) self->on_firstPageAnswered();
            self->firstPageEnded();
        })
        .alsoWhenFailed([self](const HttpError&) { self->firstPageEnded(); })
        .send([self](const Value& data) {
            self->firstPageArrived(data);
            if (self->on_firstPageAnswered) self->on_firstPageAnswered();
            self->firstPageEnded();
        });
}

void PagedTable::loadMoreData() {
    if (!loadMoreFooter_) return;
    // Its page would follow the list that the first page on its way replaces.
    if (refreshing_) {
        loadMoreFooter_->endRefreshing();
        return;
    }
    auto self = shared_from_this();
    list_.nextPage(function_, params_)
        .forScreen(host_.lock())
        .alsoWhenNoData([self] { self->loadMoreFooter_->endRefreshing(); })
        .send([self](const Value& data) { self->nextPageArrived(data); });
}

void PagedTable::firstPageArrived(const Value& data) {
    const bool rows = list_.firstPageArrived(data);
    firstPageCame_ = true;
    if (on_firstPage) on_firstPage(data);
    if (on_rowsArrived) on_rowsArrived(0);
    tableView_->reloadData();
    // The footer is built once. With footerWaitsForRows_ set, empty first pages leave it absent
    // until a page with rows arrives.
    if (!loadMoreFooter_ && (rows || !footerWaitsForRows_)) {
        loadMoreFooter_ = LoadMoreFooter::create(bindWeak(this, &PagedTable::loadMoreData));
        loadMoreFooter_->setTitleFont(footerFont_);
        loadMoreFooter_->attachTo(tableView_);
    }
    if (loadMoreFooter_) {
        // resetNoMoreData clears the no-more state that an earlier, shorter list left on the
        // footer.
        if (list_.hasMore()) loadMoreFooter_->resetNoMoreData();
        else loadMoreFooter_->endRefreshingWithNoMoreData();
    }
    showFooter();
}

void PagedTable::nextPageArrived(const Value& data) {
    // firstNew is the count before appending. With 20 rows held, on_rowsArrived(20) marks rows 20
    // and up as new.
    const std::size_t firstNew = list_.count();
    // The footer exists here: nextPage is sent only from loadMoreData, which returns early when
    // there is no footer.
    loadMoreFooter_->endRefreshing();
    list_.nextPageArrived(data);
    if (on_rowsArrived) on_rowsArrived(firstNew);
    tableView_->reloadData();
    if (!list_.hasMore()) loadMoreFooter_->endRefreshingWithNoMoreData();
}

// Every answer to a first page, and its transport failure.
void PagedTable::firstPageEnded() {
    refreshing_ = false;
    // The empty view needs a first page to have arrived at some point. A failure before any page
    // arrived shows nothing, and a failed refresh over rows keeps it hidden.
    showEmptyView(firstPageCame_ && list_.isEmpty());
    if (refreshHeader_) refreshHeader_->endRefreshing();
}

// The footer goes with the list's last row: nothing to load more of, nothing to say about it.
void PagedTable::showFooter() {
    if (loadMoreFooter_) loadMoreFooter_->setHidden(list_.isEmpty());
}

void PagedTable::showEmptyView(bool show) {
    // Screens without an empty view only get the header and footer handling.
    if (!emptyView_) return;
    if (!show) {
        emptyView_->hidden();
        return;
    }
    emptyView_->notDataSourceMsg(emptyText_, emptyPicture_);
    emptyView_->show();
    // In front of the list, whatever was added since.
    if (auto container = emptyView_->superview()) container->bringSubviewToFront(emptyView_);
}
