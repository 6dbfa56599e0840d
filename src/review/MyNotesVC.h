#pragma once
// My notes "我的笔记": the user's notes page by page (get_user_note on a PagedList), newest first, under
// the count "共%@条笔记" of the first page. A pull-down reloads the first page, a load-more footer fetches
// the next while the service says more follow; a load-more answered after a refresh is dropped. With no
// notes the empty state "暂无笔记" lies in front, and goes once a first page brings notes. A saved note
// anywhere ("writenotessuccess") reloads the first page. A row fetches its question (get_note_info) and
// opens the note detail pager on it; a reply without a page to open on shows "暂无数据".
#include <memory>
#include <string>

#include "core/ChildTwoViewController.h"
#include "core/PagedList.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

class LoadView;
class MyNotesFrame;
namespace platform {
class LoadMoreFooter;
class RefreshHeader;
class TableView;
}  // namespace platform

class MyNotesVC : public ChildTwoViewController, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr const char* kScreenName = "MyNotesVC";
    static constexpr const char* kFunction = "get_user_note";
    static constexpr const char* kNoteInfoFunction = "get_note_info";
    static constexpr const char* kEmptyText = "暂无笔记";
    static constexpr const char* kNoData = "暂无数据";
    static constexpr double kHeaderHeight = 35;
    enum Tag { kNumberTag = 5001, kPointsTag, kContentTag, kTimeTag, kLineTag };

    static PagedList::Keys pagingKeys() { return {"last_id", "notes", "last_id", "next"}; }

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return tableheader_; }
    // Null until a first page brought notes.
    const std::shared_ptr<LoadMoreFooter>& loadMoreFooter() const { return footer_; }
    const std::shared_ptr<LoadView>& loadStateView() const { return loadView_; }
    const PagedList& notes() const { return notesArray_; }
    const std::string& totalCount() const { return totalCount_; }

    void viewDidLoad() override;
    std::string typeName() const override { return kScreenName; }

    void startRefreshing();
    void loadNewData();
    void loadMoreData();
    void accessNotesDetail(const Value& qid);

    int numberOfRows(TableView&, int) override { return static_cast<int>(notesArray_.count()); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int) override;
    std::optional<double> heightForFooter(TableView&, int) override { return 0.01; }
    std::shared_ptr<View> viewForHeader(TableView& table, int section) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;

private:
    MyNotesFrame frameOf(int row) const;
    void setFooter();
    void showEmpty();
    std::shared_ptr<MyNotesVC> sharedSelf();

    PagedList notesArray_{pagingKeys()};
    std::string totalCount_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<RefreshHeader> tableheader_;
    std::shared_ptr<LoadMoreFooter> footer_;
    std::shared_ptr<LoadView> loadView_;
    ObserverToken writeNotesToken_;
};
