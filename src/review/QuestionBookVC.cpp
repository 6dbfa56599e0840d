/*
 * Holds the shared machinery of a question book. viewDidLoad shows the stored book first and then
 * asks the service, so showsBook() decides whether the request covers the screen with an
 * indicator. Replies go to the subclass through replied(), which calls showPoints to rebuild the
 * BookTree and reload. Row taps open or close nodes through the tree's Change. Practice buttons
 * turn a point id into an exercise suite.
 */
#include "review/QuestionBookVC.h"

#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/LoadView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "practice/ExerciseStarter.h"
#include "review/QuestionBookCell.h"
#include "platform/UsingPlatform.h"

QuestionBookVC::QuestionBookVC(Book book) : book_(book) {}

std::shared_ptr<QuestionBookVC> QuestionBookVC::sharedBook() { return self<QuestionBookVC>(); }

void QuestionBookVC::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    setTitle(book_.title);
    setAutomaticallyAdjustsScrollViewInsets(false);
    // Books that wait for data get their table from showPoints instead.
    if (book_.tableAtOnce) makeTableView();
    updateSub_ = NotificationCenter::defaultCenter().addObserver(AppNotifications::kUpdateSub,
                                                                 bindWeak(this, &QuestionBookVC::reloadData));
    // The stored book is shown before the request, so the indicator and retry state are skipped
    // when a cached book exists.
    showStoredBook();
    requestData();
}

void QuestionBookVC::reloadData() { requestData(); }

void QuestionBookVC::requestData() {
    // Any empty or retry message from a previous attempt is hidden first.
    showMessageWithType(Message::Hidden);
    auto self = sharedBook();
    ApiCall(book_.function)
        .forScreen(self)
        .indicatorOn(showsBook() ? nullptr : view())
        .send([self](const Value& data) { self->replied(data); }, nullptr,
              // A shown book stays as it is, without a message.
              [self](const HttpError&) {
                  if (!self->showsBook()) self->showMessageWithType(Message::Retry);
              });
}

void QuestionBookVC::showMessageWithType(Message type) {
    if (!loadView_) {
        // Hiding before any message was ever shown creates no load view.
        if (type == Message::Hidden) return;
        loadView_ = std::make_shared<LoadView>(Rect(0, 0, view()->bounds().width(), Screen::main().size().height - 64));
        // Its retry goes back to this book's reloadData through ReLoadDelegate.
        loadView_->setDelegate(std::static_pointer_cast<ReLoadDelegate>(sharedBook()));
        messageHost()->addSubview(loadView_);
    }
    switch (type) {
    case Message::Hidden: loadView_->hidden(); return;
    case Message::Empty: loadView_->notDataSourceMsg(book_.emptyMessage, Value()); break;
    case Message::Retry: loadView_->notNetWork(); break;
    }
    // Brought forward only for the empty and retry states; Hidden returns earlier.
    if (auto host = loadView_->superview()) host->bringSubviewToFront(loadView_);
}

void QuestionBookVC::makeTableView() {
    // Safe to call again: a second call keeps the existing table.
    if (tableView_) return;
    tableView_ = std::make_shared<TableView>(Rect(0, 0, view()->bounds().width(), Screen::main().size().height - 64),
                                             TableViewStyle::Grouped);
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(sharedBook()));
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(sharedBook()));
    tableView_->setTableFooterView(std::make_shared<View>());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView_);
}

void QuestionBookVC::showPoints(const Value& points) {
    tree_ = BookTree(points);
    makeTableView();
    // The subclass hook runs after the table exists and before the reload, so it can set the table
    // header.
    tableWillReload();
    tableView_->reloadData();
}

std::shared_ptr<TableViewCell> QuestionBookVC::cellForRow(TableView& table, const IndexPath& indexPath) {
    const BookTree::Node* node = tree_.row(indexPath.section, indexPath.row);
    // A row the tree does not hold yields no cell.
    if (!node) return nullptr;
    auto cell = QuestionBookCell::cellWithTableView(table, book_.rows);
    // Rebound on each fill and weakly, so a reused cell reports to this screen without keeping it
    // alive.
    cell->setOnPractise(bindWeak(this, &QuestionBookVC::buttonAction));
    // The section's row count lets the layout shape the connector for the first and last rows.
    cell->fill(*node, indexPath.row, tree_.rowCount(indexPath.section), view()->bounds().width());
    return cell;
}

std::optional<double> QuestionBookVC::heightForRow(TableView&, const IndexPath&) {
    return BookRowLayout(book_.rows, view()->bounds().width()).rowHeight();
}

void QuestionBookVC::didSelectRow(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    const BookTree::Change change = tree_.select(indexPath.section, indexPath.row);
    if (change.isEmpty()) return;
    std::vector<IndexPath> rows;
    // A change either removes or inserts rows; removed rows take precedence when both are present.
    for (int row : change.removed.empty() ? change.inserted : change.removed)
        rows.push_back(IndexPath{indexPath.section, row});
    if (change.removed.empty()) table.insertRows(rows, TableViewRowAnimation::Fade);
    else table.deleteRows(rows, TableViewRowAnimation::Fade);
    // The tapped row itself reloads so its open or closed icon and connector update.
    table.reloadRows({indexPath}, TableViewRowAnimation::Fade);
}

void QuestionBookVC::buttonAction(long long pointId) {
    std::string option = "[";
    option += std::to_string(pointId);
    // The id is wrapped as a one-element list: point 12 gives "[12]".
    option += "]";
    startPractice(Value::dictionary({{"exercises_type", book_.practiseKind}, {"exercises_option", option}}));
}

void QuestionBookVC::startPractice(const Value& params) {
    std::shared_ptr<View> hud;
    // Without a tab bar controller the starter gets no view for its indicator.
    if (auto tabs = tabBarController()) hud = tabs->view();
    ExerciseStarter::starExeWithParams(params, hud, true, sharedBook());
}
