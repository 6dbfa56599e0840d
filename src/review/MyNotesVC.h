#pragma once
// My notes "我的笔记": the user's notes page by page (get_user_note in a PagedTable), newest first, under
// the count "共%@条笔记" of the first page. A pull-down reloads the first page, a load-more footer fetches
// the next while the service says more follow. With no notes the empty state "暂无笔记" lies in front,
// and goes once a first page brings notes. A saved note anywhere ("writenotessuccess") reloads the first
// page. A row fetches its question (get_note_info) and opens the note detail pager on it; a reply without
// a page to open on shows "暂无数据".
#include <memory>
#include <string>

#include "core/ChildTwoViewController.h"
#include "core/PagedTable.h"
#include "core/RowLayouts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "review/MyNotesFrame.h"
#include "platform/UsingPlatform.h"

class LoadView;

class MyNotesVC : public ChildTwoViewController, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr const char* kScreenName = "MyNotesVC";
    static constexpr const char* kFunction = "get_user_note";
    static constexpr const char* kNoteInfoFunction = "get_note_info";
    static constexpr const char* kEmptyText = "暂无笔记";
    static constexpr const char* kNoData = "暂无数据";
    static constexpr double kHeaderHeight = 35;
    static constexpr double kFooterFontSize = 14;
    enum Tag { kNumberTag = 5001, kPointsTag, kContentTag, kTimeTag, kLineTag };

    static PagedList::Keys pagingKeys() { return {"last_id", "notes", "last_id", "next"}; }

    const std::shared_ptr<TableView>& tableView() const { return paged_->tableView(); }
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return paged_->refreshHeader(); }
    // Null until a first page brought notes.
    const std::shared_ptr<LoadMoreFooter>& loadMoreFooter() const { return paged_->loadMoreFooter(); }
    const std::shared_ptr<LoadView>& loadStateView() const { return paged_->emptyView(); }
    const PagedList& notes() const { return paged_->list(); }
    const std::string& totalCount() const { return totalCount_; }

    void viewDidLoad() override;
    std::string typeName() const override { return kScreenName; }

    void startRefreshing() { paged_->startRefreshing(); }
    void loadNewData() { paged_->loadNewData(); }
    void loadMoreData() { paged_->loadMoreData(); }
    void accessNotesDetail(const Value& qid);

    int numberOfRows(TableView&, int) override { return static_cast<int>(notes().count()); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int) override;
    std::optional<double> heightForFooter(TableView&, int) override { return 0.01; }
    std::shared_ptr<View> viewForHeader(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;

private:
    static MyNotesFrame layOut(const Value& note);
    const MyNotesFrame& frameOf(int row) const;
    std::shared_ptr<MyNotesVC> sharedSelf();

    std::shared_ptr<PagedTable> paged_;
    RowLayouts<MyNotesFrame> frames_{&MyNotesVC::layOut};
    std::string totalCount_;
    ObserverToken writeNotesToken_;
};
