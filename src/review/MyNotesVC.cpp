/*
 * Runs the "my notes" list. A PagedTable owns the table, paging, footer and empty view; this
 * screen supplies rows, headers and selection. Each arriving batch is measured once into frames_,
 * and row heights and cells read those frames by row index. Callbacks from paging, the
 * notification centre and the detail request hold the screen weakly or through a shared pointer.
 * Opening a row depends on the note's qid, which get_note_info resolves into a NoteDetailReply
 * before the pager is pushed.
 */
#include "review/MyNotesVC.h"

#include "core/ApiCall.h"
#include "core/AppNotifications.h"
#include "core/LoadView.h"
#include "core/Theme.h"
#include "core/WholeNumber.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "review/NoteDetailReply.h"
#include "review/NotesDetailVC.h"
#include "platform/UsingPlatform.h"

namespace {

// Creates a one-font label, tags it so the cell's parts can be told apart, and adds it to the
// cell's content view; the caller sets its text.
std::shared_ptr<Label> addLabel(TableViewCell& cell, int tag, Rect frame, double fontSize, Color color) {
    auto label = std::make_shared<Label>(frame);
    label->setTag(tag);
    label->setFont(Font::system(fontSize));
    label->setTextColor(color);
    cell.contentView()->addSubview(label);
    return label;
}

}  // namespace

// Table, data-source and delegate registration need the screen as a shared pointer, so it must
// already be owned by one when viewDidLoad runs.
std::shared_ptr<MyNotesVC> MyNotesVC::sharedSelf() { return self<MyNotesVC>(); }

void MyNotesVC::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    setTitle("我的笔记");
    const double w = view()->bounds().width();
    // The table and the load view both take the view's width and the screen's height less 64.
    const double h = Screen::main().bounds().height() - 64;
    auto table = std::make_shared<TableView>(Rect(0, 0, w, h), TableViewStyle::Grouped);
    paged_ = PagedTable::create(table, kFunction, pagingKeys(), weak_from_this());
    paged_->setFooterFont(Font::system(kFooterFontSize));
    // The footer is not shown until rows exist, which is why loadMoreFooter() stays null before a
    // first page with notes.
    paged_->setFooterWaitsForRows(true);
    paged_->on_firstPage = bindWeak(this, [](MyNotesVC& screen, const Value& data) {
        // The count is taken only when the list holds notes after the first page, so an empty
        // first page leaves the previous total text as it was.
        if (!screen.notes().isEmpty()) screen.totalCount_ = wholeNumber(data["datas"]);
    });
    paged_->on_rowsArrived = bindWeak(this, [](MyNotesVC& screen, std::size_t firstNew) {
        // Only notes from index firstNew onward are laid out here; earlier frames are kept, so a
        // later page measures just its own rows.
        screen.frames_.arrived(screen.notes().items(), firstNew);
    });
    table->setDataSource(std::static_pointer_cast<TableViewDataSource>(sharedSelf()));
    table->setDelegate(std::static_pointer_cast<TableViewDelegate>(sharedSelf()));
    view()->addSubview(table);

    auto loadView = std::make_shared<LoadView>(Rect(0, 0, w, h));
    loadView->setBackgroundColor(Color::clear());
    // The empty view starts hidden; PagedTable shows it with kEmptyText when a page brings no
    // notes.
    loadView->hidden();
    view()->addSubview(loadView);
    paged_->setEmptyView(loadView, kEmptyText, Value());

    // The token is kept for the screen's lifetime; the handler is bound weakly, so a notification
    // arriving after the screen is gone starts nothing.
    writeNotesToken_ = NotificationCenter::defaultCenter().addObserver(
        AppNotifications::kWriteNotesSuccess, bindWeak(this, [](MyNotesVC& screen) { screen.startRefreshing(); }));
    startRefreshing();
}

void MyNotesVC::accessNotesDetail(const Value& qid) {
    auto self = sharedSelf();
    auto tabs = tabBarController();
    // The indicator covers the tab bar's view when there is one. The reply lambda holds the screen
    // strongly, so the screen lives until the answer comes.
    ApiCall(kNoteInfoFunction, Value::dictionary({{"qid", qid}}))
        .forScreen(self)
        .indicatorOn(tabs ? tabs->view() : nullptr)
        .send([self](const Value& data) {
            const std::optional<NoteDetailReply> reply = NoteDetailReply::from(data);
            // Any reply that from() rejects (missing group, page or question out of range) becomes
            // the "暂无数据" error rather than an empty pager.
            if (!reply) {
                self->showErrorMessageWithString(kNoData);
                return;
            }
            // Without a navigation controller the parsed reply is simply dropped.
            if (auto navigation = self->navigationController())
                navigation->pushViewController(NotesDetailVC::create(*reply), true);
        });
}

MyNotesFrame MyNotesVC::layOut(const Value& note) {
    MyNotesFrame frame;
    // Frames are measured against the full screen width, not the table's own bounds.
    frame.setModel(MyNotesModel::myNotesWithDict(note), TextMeasurer::shared(), Screen::main().bounds().width());
    return frame;
}

const MyNotesFrame& MyNotesVC::frameOf(int row) const {
    return frames_.at(row >= 0 ? static_cast<std::size_t>(row) : frames_.count());
}

std::optional<double> MyNotesVC::heightForRow(TableView&, const IndexPath& indexPath) {
    return frameOf(indexPath.row).cellHeight();
}

// With no notes the header is nearly zero high, matching viewForHeader's null; otherwise it is
// kHeaderHeight.
std::optional<double> MyNotesVC::heightForHeader(TableView&, int) { return notes().isEmpty() ? 0.01 : kHeaderHeight; }

std::shared_ptr<View> MyNotesVC::viewForHeader(TableView&, int) {
    if (notes().isEmpty()) return nullptr;
    auto header = std::make_shared<View>(Rect(0, 0, view()->bounds().width(), kHeaderHeight));
    auto label = std::make_shared<Label>(Rect(15, 0, 200, kHeaderHeight));
    label->setFont(Font::system(14));
    label->setTextColor(Theme::colour(Theme::fontcolor_3));
    // The total is shown as received, e.g. datas 12 gives "共12条笔记".
    label->setText("共" + totalCount_ + "条笔记");
    header->addSubview(label);
    return header;
}

std::shared_ptr<TableViewCell> MyNotesVC::cellForRow(TableView&, const IndexPath& indexPath) {
    const MyNotesFrame& frame = frameOf(indexPath.row);
    // A fresh cell is built on every call rather than dequeued, so no old subviews need clearing.
    auto cell = std::make_shared<TableViewCell>("mnotescell");
    const Color grey = Theme::colour(Theme::fontcolor_3);
    // Row numbers count from one: row 0 shows "1".
    addLabel(*cell, kNumberTag, frame.liRect(), 15, grey)->setText(std::to_string(indexPath.row + 1));
    auto points = addLabel(*cell, kPointsTag, frame.pointRect(), 15, grey);
    points->setNumberOfLines(0);
    points->setText(frame.model().points());
    auto content = addLabel(*cell, kContentTag, frame.contentRect(), 16, Color::black());
    content->setNumberOfLines(0);
    content->setText(frame.model().content());
    auto time = addLabel(*cell, kTimeTag, frame.timeRect(), 13, Theme::colour(Theme::fontcolor_7));
    time->setTextAlignment(TextAlignment::Right);
    time->setText(frame.model().time_text());
    auto line = std::make_shared<ImageView>(frame.lineRect());
    line->setTag(kLineTag);
    line->setImage(Image::withColor(Theme::colour(Theme::color_4)));
    cell->contentView()->addSubview(line);
    return cell;
}

void MyNotesVC::didSelectRow(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    // Rows outside the loaded list are ignored after deselecting, so a tap during a reload cannot
    // index past the items.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= notes().count()) return;
    accessNotesDetail(notes().items()[static_cast<std::size_t>(indexPath.row)]["qid"]);
}
