#pragma once
// All notes of a question "全部笔记": the user's own note (when there is one) under "   我的笔记", then
// everybody else's page by page (get_question_note in a PagedTable) under "   其他笔记 (%zd)", the count of
// those received. A pull-down reloads the first page, a load-more footer fetches the next while more
// follow. The indicator shows only while the list is empty. Read only: a note has no actions.
#include <memory>
#include <optional>
#include <string>

#include "core/ChildTwoViewController.h"
#include "core/PagedTable.h"
#include "core/RowLayouts.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "review/AllNotesFrame.h"
#include "platform/UsingPlatform.h"

class AllNotesVC : public ChildTwoViewController, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr const char* kScreenName = "AllNotesVC";
    static constexpr const char* kFunction = "get_question_note";
    static constexpr double kHeaderHeight = 30;
    static constexpr double kFooterFontSize = 14;
    enum Tag { kHeadTag = 5001, kNameTag, kContentTag, kLineTag };

    static PagedList::Keys pagingKeys() { return {"last_id", "notes", "last_id", "next"}; }
    // From the registry: `qid` and `meNote`.
    static std::shared_ptr<AllNotesVC> create(const Value& inputs);

    const std::string& qid() const { return qid_; }
    void setQid(std::string qid) { qid_ = std::move(qid); }
    const Value& meNote() const { return meNote_; }
    void setMeNote(Value note) { meNote_ = std::move(note); }

    const std::shared_ptr<TableView>& tableView() const { return paged_->tableView(); }
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return paged_->refreshHeader(); }
    const std::shared_ptr<LoadMoreFooter>& loadMoreFooter() const { return paged_->loadMoreFooter(); }
    const PagedList& otherNotes() const { return paged_->list(); }
    // Whether the own note is shown (it has a time).
    bool showsOwnNote() const { return !meNote_["time_text"].isBlank(); }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    std::string typeName() const override { return kScreenName; }

    void startRefreshing() { paged_->startRefreshing(); }
    void requestData() { paged_->loadNewData(); }
    void loadMoreData() { paged_->loadMoreData(); }

    int numberOfSections(TableView&) override { return otherNotes().isEmpty() ? 1 : 2; }
    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int section) override;
    std::optional<double> heightForFooter(TableView&, int) override { return 0.01; }
    std::shared_ptr<View> viewForHeader(TableView& table, int section) override;

private:
    static AllNotesFrame layOut(const Value& note);
    const AllNotesFrame& frameOf(const IndexPath& indexPath);
    std::shared_ptr<AllNotesVC> sharedSelf();

    std::string qid_;
    Value meNote_;
    std::shared_ptr<PagedTable> paged_;
    std::optional<AllNotesFrame> ownFrame_;
    RowLayouts<AllNotesFrame> frames_{&AllNotesVC::layOut};
};
