/*
 * Builds the all-notes screen and serves its table. Section 0 holds the user's own note, and
 * section 1 holds the notes of others that the PagedTable fetches page by page for the question
 * id. The own note's AllNotesFrame is made once on demand. The others are laid out into frames_ as
 * each page arrives. Cells are rebuilt on every request, with tagged views for the picture, the
 * name line, the text and the separator.
 */
#include "review/AllNotesVC.h"

#include <cstdio>

#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

// `meNote` is kept only when it is a dictionary; otherwise an empty Value is kept, whose blank
// `time_text` hides the own-note section.
std::shared_ptr<AllNotesVC> AllNotesVC::create(const Value& inputs) {
    auto screen = std::make_shared<AllNotesVC>();
    screen->setQid(inputs["qid"].shownText());
    screen->setMeNote(inputs["meNote"].isDictionary() ? inputs["meNote"] : Value());
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

std::shared_ptr<AllNotesVC> AllNotesVC::sharedSelf() { return self<AllNotesVC>(); }

void AllNotesVC::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    setTitle("全部笔记");
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
    setChangeStatus(true);
    auto table = std::make_shared<TableView>(
        Rect(0, 0, view()->bounds().width(), Screen::main().bounds().height() - 64), TableViewStyle::Plain);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The paged table fetches kFunction with pagingKeys() and the `qid` parameter, and gets only a
    // weak reference to this screen.
    paged_ = PagedTable::create(table, kFunction, pagingKeys(), weak_from_this());
    paged_->setParams(Value::dictionary({{"qid", qid_}}));
    paged_->setFooterFont(Font::system(kFooterFontSize));
    paged_->setFirstLoadIndicatorOn(view());
    // This is wired before startRefreshing below, so that each arriving page reaches frames_, with
    // the index of its first new row, before the table asks for heights.
    paged_->on_rowsArrived = bindWeak(this, [](AllNotesVC& screen, std::size_t firstNew) {
        screen.frames_.arrived(screen.otherNotes().items(), firstNew);
    });
    // The table reaches this screen through a shared pointer, so the screen must already be owned
    // by one, as create() ensures.
    table->setDataSource(std::static_pointer_cast<TableViewDataSource>(sharedSelf()));
    table->setDelegate(std::static_pointer_cast<TableViewDelegate>(sharedSelf()));
    view()->addSubview(table);
    startRefreshing();
}

// Undoes the light status bar set in viewDidLoad.
void AllNotesVC::viewDidDisappear(bool) { Application::shared().setStatusBarStyle(StatusBarStyle::Default, true); }

int AllNotesVC::numberOfRows(TableView&, int section) {
    // Section 0 always has one row, even when there is no own note to show.
    return section == 0 ? 1 : static_cast<int>(otherNotes().count());
}

AllNotesFrame AllNotesVC::layOut(const Value& note) {
    AllNotesFrame frame;
    // Static so that frames_ can use it as its layout function; every frame uses the shared
    // measurer and the main screen's width.
    frame.setModel(NotesModel::NotesWithDict(note), TextMeasurer::shared(), Screen::main().bounds().width());
    return frame;
}

const AllNotesFrame& AllNotesVC::frameOf(const IndexPath& indexPath) {
    if (indexPath.section == 0) {
        // The own note never changes while the screen is shown.
        if (!ownFrame_) ownFrame_ = layOut(meNote_);
        return *ownFrame_;
    }
    return frames_.at(indexPath.row >= 0 ? static_cast<std::size_t>(indexPath.row) : frames_.count());
}

std::optional<double> AllNotesVC::heightForRow(TableView&, const IndexPath& indexPath) {
    // A missing own note keeps its row at height 0, with a 0.01 header and no header view.
    if (indexPath.section == 0 && !showsOwnNote()) return 0;
    return frameOf(indexPath).cellHeight();
}

std::optional<double> AllNotesVC::heightForHeader(TableView&, int section) {
    return section == 0 && !showsOwnNote() ? 0.01 : kHeaderHeight;
}

std::shared_ptr<View> AllNotesVC::viewForHeader(TableView&, int section) {
    if (section == 0 && !showsOwnNote()) return nullptr;
    auto label = std::make_shared<Label>(Rect(0, 0, view()->bounds().width(), kHeaderHeight));
    label->setFont(Font::system(15));
    label->setTextColor(Theme::colour(Theme::fontcolor_3));
    label->setBackgroundColor(Color::fromHex(0xf4f5f6));
    char text[64];
    // Only the other notes' header carries a count, the number received so far: 20 notes give "
    // 其他笔记 (20)".
    std::snprintf(text, sizeof text, "   其他笔记 (%zu)", otherNotes().count());
    label->setText(section == 0 ? std::string("   我的笔记") : std::string(text));
    return label;
}

std::shared_ptr<TableViewCell> AllNotesVC::cellForRow(TableView&, const IndexPath& indexPath) {
    const AllNotesFrame& frame = frameOf(indexPath);
    auto cell = std::make_shared<TableViewCell>("notecell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // At height 0 nothing of the missing own note shows.
    if (indexPath.section == 0) cell->setClipsToBounds(true);
    const NotesModel& note = frame.model();

    auto head = std::make_shared<ImageView>(frame.headRect());
    head->setTag(kHeadTag);
    head->setCornerRadius(17);
    head->setClipsToBounds(true);
    head->setImageWithURL(note.icon(), Image::withColor(Theme::colour(Theme::fontcolor_7)));
    cell->contentView()->addSubview(head);

    auto name = std::make_shared<Label>(frame.nameRect());
    name->setTag(kNameTag);
    // One label holds a 15-point name followed by two spaces, then a 13-point time; an empty part
    // becomes a single space.
    name->setAttributedText(
        AttributedTexts::twoParts(Value(note.author_name().empty() ? std::string(" ") : note.author_name() + "  "),
                                  Theme::colour(Theme::bgcolor_2), Font::system(15),
                                  Value(note.time_text().empty() ? std::string(" ") : note.time_text()),
                                  Theme::colour(Theme::fontcolor_13), Font::system(13)));
    cell->contentView()->addSubview(name);

    auto content = std::make_shared<Label>(frame.contentRect());
    content->setTag(kContentTag);
    content->setNumberOfLines(0);
    content->setFont(Font::system(15));
    content->setTextColor(Theme::colour(Theme::fontcolor_3));
    content->setText(note.content());
    cell->contentView()->addSubview(content);

    // The separator is 0.5 high and sits on the cell's bottom edge, at the frame's cell height.
    auto line = std::make_shared<ImageView>(Rect(0, frame.cellHeight() - 0.5, view()->bounds().width(), 0.5));
    line->setTag(kLineTag);
    line->setImage(Image::withColor(Theme::colour(Theme::color_4)));
    cell->contentView()->addSubview(line);
    return cell;
}
