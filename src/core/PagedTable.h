#pragma once
// A list the service hands out page by page, shown in a table: the list's PagedList bound to its table,
// a pull-down header that loads the first page, a load-more footer for the next ones and an optional
// empty view. The screen stays the table's data source and delegate and keeps only what is its own: the
// request's fields, its rows (laid out once per record as it arrives, see RowLayouts), texts and fonts.
//
//   table_ = PagedTable::create(tableView, "get_user_note", keys, weak_from_this());
//   table_->on_rowsArrived = bindWeak(this, [](MyScreen& s, std::size_t firstNew) { ... });
//   table_->startRefreshing();
//
// Its rules:
// - a first page sends no cursor (unless the keys say the service wants an empty one);
// - the outcome of a call made before a later first page is dropped, and while a first page is on its
//   way a load-more sends nothing and the footer is free again: its page would follow the list that the
//   first page is about to replace;
// - the footer comes with the first page that the screen wants it for (any, or the first with rows), is
//   hidden while the list has no rows and shows again with a first page that brings some;
// - the footer's text is in the screen's font.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/PagedList.h"
#include "platform/foundation/Value.h"
#include "platform/text/Font.h"
#include "platform/UsingPlatform.h"

class LoadView;
namespace platform {
class LoadMoreFooter;
class RefreshHeader;
class TableView;
class View;
class ViewController;
}  // namespace platform

class PagedTable : public std::enable_shared_from_this<PagedTable> {
public:
    // Pages of `function` in `table`, requested for `host` (its banners; held while a call is out).
    static std::shared_ptr<PagedTable> create(std::shared_ptr<TableView> table, std::string function,
                                              PagedList::Keys keys, std::weak_ptr<ViewController> host);
    PagedTable(std::shared_ptr<TableView> table, std::string function, PagedList::Keys keys,
               std::weak_ptr<ViewController> host);

    // The request's own fields; the cursor is added to them.
    void setParams(Value params) { params_ = std::move(params); }
    void setFooterFont(Font font);
    // Builds the footer only with a first page that brings rows (else with any first page).
    void setFooterWaitsForRows(bool waits) { footerWaitsForRows_ = waits; }
    // Shown, in front of its siblings, with `text` and `picture` while a first page left the list empty.
    void setEmptyView(std::shared_ptr<LoadView> view, std::string text, Value picture);
    // A first page asked while the list is empty shows the progress indicator over `view`.
    void setFirstLoadIndicatorOn(std::weak_ptr<View> view) { firstLoadIndicator_ = std::move(view); }

    // A first page's data, once the list holds it and before the table reloads.
    std::function<void(const Value& data)> on_firstPage;
    // After every answer to a first page, refused or not (not after a transport failure).
    std::function<void()> on_firstPageAnswered;
    // Before the table reloads: the rows from `firstNew` on are new (all of them after a first page).
    std::function<void(std::size_t firstNew)> on_rowsArrived;

    // Installs the header (once) and starts it, which loads the first page; while a first page is on its
    // way, it asks again (what it asked for may have changed since).
    void startRefreshing();
    // The header's action and the footer's.
    void loadNewData();
    void loadMoreData();

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const PagedList& list() const { return list_; }
    // Whether a first page is on its way.
    bool isRefreshing() const { return refreshing_; }
    // Null until first needed.
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return refreshHeader_; }
    const std::shared_ptr<LoadMoreFooter>& loadMoreFooter() const { return loadMoreFooter_; }
    const std::shared_ptr<LoadView>& emptyView() const { return emptyView_; }

private:
    void firstPageArrived(const Value& data);
    void nextPageArrived(const Value& data);
    void firstPageEnded();
    void showFooter();
    void showEmptyView(bool show);

    std::shared_ptr<TableView> tableView_;
    std::string function_;
    std::weak_ptr<ViewController> host_;
    PagedList list_;
    Value params_ = Value::dictionary();
    Font footerFont_ = Font::system(14);
    bool footerWaitsForRows_ = false;
    std::shared_ptr<LoadView> emptyView_;
    std::string emptyText_;
    Value emptyPicture_;
    std::weak_ptr<View> firstLoadIndicator_;
    bool refreshing_ = false;
    bool firstPageCame_ = false;
    std::shared_ptr<RefreshHeader> refreshHeader_;
    std::shared_ptr<LoadMoreFooter> loadMoreFooter_;
};
