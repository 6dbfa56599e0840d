#include "review/MyNotesVC.h"

#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/LoadView.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "practice/PageTheme.h"
#include "review/MyNotesFrame.h"
#include "review/NoteDetailReply.h"
#include "review/NotesDetailVC.h"
#include "platform/UsingPlatform.h"

namespace {

std::shared_ptr<Label> addLabel(TableViewCell& cell, int tag, Rect frame, double fontSize, Color color) {
    auto label = std::make_shared<Label>(frame);
    label->setTag(tag);
    label->setFont(Font::system(fontSize));
    label->setTextColor(color);
    cell.contentView()->addSubview(label);
    return label;
}

}  // namespace

std::shared_ptr<MyNotesVC> MyNotesVC::sharedSelf() { return std::static_pointer_cast<MyNotesVC>(shared_from_this()); }

void MyNotesVC::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    setTitle("我的笔记");
    const double w = view()->bounds().width();
    const double h = Screen::main().bounds().height() - 64;
    tableView_ = std::make_shared<TableView>(Rect(0, 0, w, h), TableViewStyle::Grouped);
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(sharedSelf()));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(sharedSelf()));
    tableView_->setTableFooterView(std::make_shared<View>());
    view()->addSubview(tableView_);

    loadView_ = std::make_shared<LoadView>(Rect(0, 0, w, h));
    loadView_->setBackgroundColor(Color::clear());
    loadView_->hidden();
    view()->addSubview(loadView_);

    std::weak_ptr<MyNotesVC> weak = sharedSelf();
    writeNotesToken_ = NotificationCenter::defaultCenter().addObserver(AppNotifications::kWriteNotesSuccess,
                                                                       [weak](const Notification&) {
                                                                           if (auto self = weak.lock())
                                                                               self->startRefreshing();
                                                                       });
    startRefreshing();
}

void MyNotesVC::startRefreshing() {
    if (!tableheader_) {
        tableheader_ = RefreshHeader::create(bindWeak(this, &MyNotesVC::loadNewData));
        tableheader_->attachTo(tableView_);
    }
    if (tableheader_->isRefreshing()) loadNewData();
    else tableheader_->beginRefreshing();
}

void MyNotesVC::setFooter() {
    if (footer_) return;
    footer_ = LoadMoreFooter::create(bindWeak(this, &MyNotesVC::loadMoreData));
    footer_->attachTo(tableView_);
}

void MyNotesVC::showEmpty() {
    loadView_->notDataSourceMsg(kEmptyText, Value());
    loadView_->show();
    // In front of the list, whatever was added since.
    view()->bringSubviewToFront(loadView_);
}

void MyNotesVC::loadNewData() {
    // A load-more under way belongs to the list this refresh replaces: its answer will be dropped.
    if (footer_ && footer_->isRefreshing()) footer_->endRefreshing();
    auto self = sharedSelf();
    notesArray_.firstPage(kFunction, Value::dictionary())
        .forScreen(self)
        .alsoWhenNoData([self] { self->tableheader_->endRefreshing(); })
        .send([self](const Value& data) {
            if (self->notesArray_.firstPageArrived(data)) {
                self->totalCount_ = AppUtils::intToString(data["datas"].intValue());
                self->loadView_->hidden();
                self->tableView_->reloadData();
                self->setFooter();
                if (self->notesArray_.hasMore()) self->footer_->resetNoMoreData();
                else self->footer_->endRefreshingWithNoMoreData();
            } else {
                self->tableView_->reloadData();
                self->showEmpty();
            }
            self->tableheader_->endRefreshing();
        });
}

void MyNotesVC::loadMoreData() {
    auto self = sharedSelf();
    notesArray_.nextPage(kFunction, Value::dictionary())
        .forScreen(self)
        .alsoWhenNoData([self] { self->footer_->endRefreshing(); })
        .send([self](const Value& data) {
            self->footer_->endRefreshing();
            self->notesArray_.nextPageArrived(data);
            self->tableView_->reloadData();
            if (!self->notesArray_.hasMore()) self->footer_->endRefreshingWithNoMoreData();
        });
}

void MyNotesVC::accessNotesDetail(const Value& qid) {
    auto self = sharedSelf();
    auto tabs = tabBarController();
    ApiCall(kNoteInfoFunction, Value::dictionary({{"qid", qid}}))
        .forScreen(self)
        .indicatorOn(tabs ? tabs->view() : nullptr)
        .send([self](const Value& data) {
            const std::optional<NoteDetailReply> reply = NoteDetailReply::from(data);
            if (!reply) {
                self->showErrorMessageWithString(kNoData);
                return;
            }
            if (auto navigation = self->navigationController())
                navigation->pushViewController(NotesDetailVC::create(*reply), true);
        });
}

MyNotesFrame MyNotesVC::frameOf(int row) const {
    MyNotesFrame frame;
    const Value entry = row >= 0 ? notesArray_.items()[static_cast<std::size_t>(row)] : Value();
    frame.setModel(MyNotesModel::myNotesWithDict(entry), TextMeasurer::shared(), Screen::main().bounds().width());
    return frame;
}

std::optional<double> MyNotesVC::heightForRow(TableView&, const IndexPath& indexPath) {
    return frameOf(indexPath.row).cellHeight();
}

std::optional<double> MyNotesVC::heightForHeader(TableView&, int) {
    return notesArray_.isEmpty() ? 0.01 : kHeaderHeight;
}

std::shared_ptr<View> MyNotesVC::viewForHeader(TableView&, int) {
    if (notesArray_.isEmpty()) return nullptr;
    auto header = std::make_shared<View>(Rect(0, 0, view()->bounds().width(), kHeaderHeight));
    auto label = std::make_shared<Label>(Rect(15, 0, 200, kHeaderHeight));
    label->setFont(Font::system(14));
    label->setTextColor(QUILLORA_PAGE_THEME(fontcolor_3));
    label->setText("共" + totalCount_ + "条笔记");
    header->addSubview(label);
    return header;
}

std::shared_ptr<TableViewCell> MyNotesVC::cellForRow(TableView&, const IndexPath& indexPath) {
    const MyNotesFrame frame = frameOf(indexPath.row);
    auto cell = std::make_shared<TableViewCell>("mnotescell");
    const Color grey = QUILLORA_PAGE_THEME(fontcolor_3);
    addLabel(*cell, kNumberTag, frame.liRect(), 15, grey)->setText(std::to_string(indexPath.row + 1));
    auto points = addLabel(*cell, kPointsTag, frame.pointRect(), 15, grey);
    points->setNumberOfLines(0);
    points->setText(frame.model().points());
    auto content = addLabel(*cell, kContentTag, frame.contentRect(), 16, Color::black());
    content->setNumberOfLines(0);
    content->setText(frame.model().content());
    auto time = addLabel(*cell, kTimeTag, frame.timeRect(), 13, QUILLORA_PAGE_THEME(fontcolor_7));
    time->setTextAlignment(TextAlignment::Right);
    time->setText(frame.model().time_text());
    auto line = std::make_shared<ImageView>(frame.lineRect());
    line->setTag(kLineTag);
    line->setImage(AppUtils::callImageWithColor(QUILLORA_PAGE_THEME(color_4)));
    cell->contentView()->addSubview(line);
    return cell;
}

void MyNotesVC::didSelectRow(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= notesArray_.count()) return;
    accessNotesDetail(notesArray_.items()[static_cast<std::size_t>(indexPath.row)]["qid"]);
}
