#pragma once
// What the wrong-question book and favourites share: a grouped table with one section per top-level
// knowledge point whose rows open and close like a tree (BookTree, QuestionBookCell), the cached book shown at
// once and always asked of the service afresh, the load view's empty and retry states, "updatesub"
// reloading, and the practice button of each row starting a suite of that point's questions.
//
// The progress indicator shows over the screen only while no book is shown, and goes with every reply and
// failure, so the retry state under it can be tapped. The load view comes to the front whenever it shows
// its empty or retry state, above a table made after it.
//
// Each book says what its reply, cache and table look like (MyWrongQuestVC, MyCollectVC).

#include <memory>
#include <optional>
#include <string>

#include "core/ChildTwoViewController.h"
#include "core/ReLoadDelegate.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "review/BookRowLayout.h"
#include "review/BookTree.h"
#include "platform/UsingPlatform.h"

class LoadView;
namespace platform {
class TableView;
}  // namespace platform

class QuestionBookVC : public ChildTwoViewController,
                       public TableViewDataSource,
                       public TableViewDelegate,
                       public ReLoadDelegate {
public:
    // Load view states.
    enum class Message { Hidden = 0, Empty = 1, Retry = 2 };

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    // Null until first shown.
    const std::shared_ptr<LoadView>& messageView() const { return loadView_; }
    const BookTree& tree() const { return tree_; }

    void viewDidLoad() override;
    // A fresh request; the progress indicator only while nothing is shown ("updatesub", the retry).
    void reloadData() override;

    int numberOfSections(TableView&) override { return tree_.sectionCount(); }
    int numberOfRows(TableView&, int section) override { return tree_.rowCount(section); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath&) override;
    std::optional<double> heightForFooter(TableView&, int) override { return 15; }
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;

    // The practice button of the point with this id.
    void buttonAction(long long pointId);

protected:
    struct Book {
        BookRowLayout::Book rows;
        const char* title;
        const char* function;      // the API function of the book
        const char* emptyMessage;  // the load view's empty state
        const char* practiseKind;  // exercises_type of a point's suite
        bool tableAtOnce;          // the table is made when the screen loads, not with the first data
    };
    explicit QuestionBookVC(Book book);

    // Whether a book is shown (then neither the progress indicator nor the retry state).
    virtual bool showsBook() const = 0;
    // The stored book, shown at once when there is one.
    virtual void showStoredBook() = 0;
    // The data of a reply with status true.
    virtual void replied(const Value& data) = 0;
    // The view that holds the load view.
    virtual std::shared_ptr<View> messageHost() = 0;

    // Rebuilds the tree from the top-level points, all closed, and shows it.
    void showPoints(const Value& points);
    void showMessageWithType(Message type);
    // Makes the table when there is none yet (the wrong-question book waits for its first data).
    void makeTableView();
    virtual void tableWillReload() {}
    // Starts a suite through the practice starter (indicator on the tab bar, leaving it returns here).
    void startPractice(const Value& params);

    std::shared_ptr<QuestionBookVC> sharedBook();

private:
    void requestData();

    Book book_;
    BookTree tree_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<LoadView> loadView_;
    ObserverToken updateSub_;
};
