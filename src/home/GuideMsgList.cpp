/*
 * Builds one paged list of guide message cards. create constructs the object, then build wires a
 * PagedTable around a grouped table; build must run after a shared_ptr owns the list, because it
 * hands shared_from_this to the table as data source and delegate. Each message is one section of
 * one row. As pages arrive, frames_ keeps a MsgFrameModel for each message, and heights and cells
 * read it by section. Tapping a card pushes its article page on the host's navigation stack, and
 * tapping a picture opens ShowScrollView over the card's pictures.
 */
#include "home/GuideMsgList.h"

#include <cstdio>

#include "core/GuideDetailViewController.h"
#include "core/LoadView.h"
#include "core/RecordStore.h"
#include "home/MsgCell.h"
#include "home/ShowScrollView.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace {

// Renders a coordinate for the viewer with printf's %f, which gives six decimals: 12.5 becomes
// "12.500000".
Value formatted(double number) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", number);
    return Value(std::string(text));
}

}  // namespace

GuideMsgList::GuideMsgList(std::string key, std::string emptyText, std::weak_ptr<ViewController> host)
    : key_(std::move(key)), emptyText_(std::move(emptyText)), host_(std::move(host)) {}

std::shared_ptr<GuideMsgList> GuideMsgList::create(Rect frame, std::string key, std::string emptyText,
                                                   std::weak_ptr<ViewController> host) {
    // Construction and build are split because shared_from_this only works once a shared_ptr owns
    // the object, and build passes it to the table.
    auto list = std::make_shared<GuideMsgList>(std::move(key), std::move(emptyText), std::move(host));
    list->build(frame);
    return list;
}

PagedList::Keys GuideMsgList::pagingKeys() {
    PagedList::Keys keys;
    keys.firstPageSendsEmptyCursor = true;
    return keys;
}

MsgFrameModel GuideMsgList::layOut(const Value& message) {
    MsgFrameModel frame;
    // Text is measured against the main screen's width, not the width of the table's frame.
    frame.setMsgModel(MsgModel::MsgWithDict(message), TextMeasurer::shared(), Screen::main().size().width);
    return frame;
}

void GuideMsgList::build(Rect frame) {
    auto table = std::make_shared<TableView>(frame, TableViewStyle::Grouped);
    paged_ = PagedTable::create(table, kFunction, pagingKeys(), host_);
    paged_->setParams(Value::dictionary({{"guide_category_key", key_}}));
    paged_->setFooterFont(Font::system(kFooterFontSize));
    auto emptyView = std::make_shared<LoadView>(Rect(0, 0, frame.width(), frame.height()));
    table->addSubview(emptyView);
    // The empty-state view sits inside the table, sized to the whole table, with emptyText_ and
    // the kEmptyPicture image name.
    paged_->setEmptyView(emptyView, emptyText_, Value(kEmptyPicture));
    // Each arrival passes the full item list and the index of its first new item to frames_, whose
    // layouts heightForRow and cellForRow then look up by section.
    paged_->on_rowsArrived = bindWeak(this, [](GuideMsgList& list, std::size_t firstNew) {
        list.frames_.arrived(list.pagedList().items(), firstNew);
    });
    table->setDataSource(shared_from_this());
    table->setDelegate(shared_from_this());
}

Value GuideMsgList::message(int section) const {
    return section >= 0 ? pagedList().items()[static_cast<std::size_t>(section)] : Value();
}

const MsgFrameModel& GuideMsgList::frameOf(int section) const {
    return frames_.at(section >= 0 ? static_cast<std::size_t>(section) : frames_.count());
}

std::optional<double> GuideMsgList::heightForRow(TableView&, const IndexPath& indexPath) {
    return frameOf(indexPath.section).cellHeight();
}

std::shared_ptr<TableViewCell> GuideMsgList::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = MsgCell::cellWithTableView(table);
    cell->setFrameModel(frameOf(indexPath.section), bindWeak(this, &GuideMsgList::showImageView));
    return cell;
}

void GuideMsgList::didSelectRow(TableView& table, const IndexPath& indexPath) {
    const Value msgView = RecordStore::shared().baseData()["webview_url"]["msg_view"];
    auto page = std::make_shared<GuideDetailViewController>();
    // The article address is the msg_view base followed by the message id: a base of M and an id
    // of 42 give M?id=42.
    page->setContent(msgView.serverText() + "?id=" + message(indexPath.section)["id"].serverText());
    page->setBounces(true);
    page->setHidesBottomBarWhenPushed(true);
    auto host = host_.lock();
    // With the host gone, or outside a navigation stack, nothing is pushed, but the row is still
    // deselected.
    if (auto navigation = host ? host->navigationController() : nullptr) navigation->pushViewController(page, true);
    table.deselectRow(indexPath, true);
}

void GuideMsgList::showImageView(const std::shared_ptr<ImageView>& image) {
    auto host = host_.lock();
    auto navigation = host ? host->navigationController() : nullptr;
    if (!navigation) return;
    const auto& table = tableView();
    // The tapped picture's centre, in table coordinates, finds the card's row; the section check
    // then rejects a row outside the loaded messages.
    const Point centre = image->convertPointTo(Point{image->bounds().midX(), image->bounds().midY()}, table);
    const std::optional<IndexPath> row = table->indexPathForRowAtPoint(centre);
    if (!row || row->section < 0 || static_cast<std::size_t>(row->section) >= pagedList().count()) return;
    auto cell = table->cellForRow(*row);
    if (!cell) return;

    // The card's pictures are its image views below the icon's top edge, in the card's order.
    frameArray_ = Value::array();
    // Rectangles are taken in the navigation view's coordinates so that the full-screen viewer can
    // start from where each picture sits; an early return above leaves the previous tap's
    // rectangles in frameArray_.
    const std::shared_ptr<View> navigationView = navigation->view();
    const std::vector<std::shared_ptr<View>> views = cell->contentView()->subviews();
    for (const auto& view : views) {
        if (!std::dynamic_pointer_cast<ImageView>(view) || view->frame().y() <= 15) continue;
        const Rect rect = view->convertRectTo(view->bounds(), navigationView);
        frameArray_.append(Value::dictionary({{"x", formatted(rect.x())},
                                              {"y", formatted(rect.y())},
                                              {"width", formatted(rect.width())},
                                              {"height", formatted(rect.height())}}));
    }
    std::vector<std::string> imageUrls;
    std::vector<std::string> thumbUrls;
    // The addresses come from the message record, not from the views, so the viewer's index into
    // them is the tapped view's tag.
    const Value pictures = MsgModel::MsgWithDict(message(row->section)).images();
    for (const Value& picture : pictures.items()) {
        imageUrls.push_back(picture["image_url"].serverText());
        thumbUrls.push_back(picture["thumb_url"].serverText());
    }

    // The viewer spans the whole main screen.
    auto viewer = std::make_shared<ShowScrollView>(Screen::main().bounds());
    viewer->setCurrenIndex(image->tag());
    viewer->setImageUrlArray(std::move(imageUrls));
    viewer->setThumbUrlArray(std::move(thumbUrls));
    viewer->setImageArray(frameArray_);
    viewer->showImageView();
}
