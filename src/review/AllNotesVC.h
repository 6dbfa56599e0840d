#pragma once
// All notes of a question "全部笔记": the user's own note (when there is one) under "   我的笔记", then
// everybody else's page by page (get_question_note on a PagedList) under "   其他笔记 (%zd)", the count of
// those received. A pull-down reloads the first page, a load-more footer fetches the next while more
// follow; a load-more answered after a refresh is dropped. The indicator shows only while the list is
// empty. Read only: a note has no actions.
#include <memory>
#include <string>

#include "core/ChildTwoViewController.h"
#include "core/PagedList.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

class AllNotesFrame;
namespace platform {
class LoadMoreFooter;
class RefreshHeader;
class TableView;
}  // namespace platform

class AllNotesVC : public ChildTwoViewController, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr const char* kScreenName = "AllNotesVC";
    static constexpr const char* kFunction = "get_question_note";
    static constexpr double kHeaderHeight = 30;
    enum Tag { kHeadTag = 5001, kNameTag, kContentTag, kLineTag };

    static PagedList::Keys pagingKeys() { return {"last_id", "notes", "last_id", "next"}; }
    // From the registry: `qid` and `meNote`.
    static std::shared_ptr<AllNotesVC> create(const Value& inputs);

    const std::string& qid() const { return qid_; }
    void setQid(std::string qid) { qid_ = std::move(qid); }
    const Value& meNote() const { return meNote_; }
    void setMeNote(Value note) { meNote_ = std::move(note); }

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return header_; }
    const std::shared_ptr<LoadMoreFooter>& loadMoreFooter() const { return footer_; }
    const PagedList& otherNotes() const { return otherNotes_; }
    // Whether the own note is shown (it has a time).
    bool showsOwnNote() const { return !meNote_["time_text"].isBlank(); }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    std::string typeName() const override { return kScreenName; }

    void startRefreshing();
    void requestData();
    void loadMoreData();

    int numberOfSections(TableView&) override { return otherNotes_.isEmpty() ? 1 : 2; }
    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int section) override;
    std::optional<double> heightForFooter(TableView&, int) override { return 0.01; }
    std::shared_ptr<View> viewForHeader(TableView& table, int section) override;

private:
    Value noteAt(const IndexPath& indexPath) const;
    AllNotesFrame frameOf(const Value& note) const;
    void setFooter();
    std::shared_ptr<AllNotesVC> sharedSelf();

    std::string qid_;
    Value meNote_;
    PagedList otherNotes_{pagingKeys()};
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<RefreshHeader> header_;
    std::shared_ptr<LoadMoreFooter> footer_;
};
