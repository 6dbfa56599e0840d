#include "home/GuideMsgList.h"

#include <cstdio>

#include "core/ApiCall.h"
#include "core/GuideDetailViewController.h"
#include "core/LoadView.h"
#include "core/RecordStore.h"
#include "home/MsgCell.h"
#include "home/MsgFrameModel.h"
#include "home/ShowScrollView.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace {

std::string shown(const Value& value) { return value.isMissing() || value.isNull() ? std::string() : value.text(); }

Value formatted(double number) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", number);
    return Value(std::string(text));
}

MsgFrameModel layOut(const Value& message) {
    MsgFrameModel frame;
    frame.setMsgModel(MsgModel::MsgWithDict(message), TextMeasurer::shared(), Screen::main().size().width);
    return frame;
}

}  // namespace

GuideMsgList::GuideMsgList(std::string key, std::string emptyText, std::weak_ptr<ViewController> host)
    : key_(std::move(key)), emptyText_(std::move(emptyText)), host_(std::move(host)) {}

std::shared_ptr<GuideMsgList> GuideMsgList::create(Rect frame, std::string key, std::string emptyText,
                                                   std::weak_ptr<ViewController> host) {
    auto list = std::make_shared<GuideMsgList>(std::move(key), std::move(emptyText), std::move(host));
    list->build(frame);
    return list;
}

void GuideMsgList::build(Rect frame) {
    tableView_ = std::make_shared<TableView>(frame, TableViewStyle::Grouped);
    tableView_->setTableFooterView(std::make_shared<View>());
    tableView_->setDataSource(shared_from_this());
    tableView_->setDelegate(shared_from_this());
}

Value GuideMsgList::params() const { return Value::dictionary({{"guide_category_key", key_}}); }

Value GuideMsgList::message(int section) const {
    return section >= 0 ? list_.items()[static_cast<std::size_t>(section)] : Value();
}

void GuideMsgList::startRefreshing() {
    if (!refreshHeader_) {
        refreshHeader_ = RefreshHeader::create(bindWeak(this, &GuideMsgList::loadNewData));
        refreshHeader_->attachTo(tableView_);
    }
    refreshHeader_->beginRefreshing();
}

void GuideMsgList::setFooter() {
    loadMoreFooter_ = LoadMoreFooter::create(bindWeak(this, &GuideMsgList::loadMoreData));
    loadMoreFooter_->attachTo(tableView_);
}

void GuideMsgList::initloadView() {
    if (!loadView_) {
        loadView_ = std::make_shared<LoadView>(Rect(0, 0, tableView_->frame().width(), tableView_->frame().height()));
        tableView_->addSubview(loadView_);
    }
    loadView_->notDataSourceMsg(emptyText_, Value(kEmptyPicture));
    loadView_->show();
}

void GuideMsgList::loadNewData() {
    if (loadView_) loadView_->hidden();
    // A load-more under way belongs to the list this refresh replaces: its answer will be dropped.
    if (loadMoreFooter_ && loadMoreFooter_->isRefreshing()) loadMoreFooter_->endRefreshing();
    auto self = shared_from_this();
    list_.firstPage(kFunction, params())
        .forScreen(host_.lock())
        .alsoWhenRefused([self](const ApiReply&) {
            if (self->on_firstPageAnswered) self->on_firstPageAnswered();
            if (self->refreshHeader_) self->refreshHeader_->endRefreshing();
        })
        .alsoWhenFailed([self](const HttpError&) {
            if (self->refreshHeader_) self->refreshHeader_->endRefreshing();
        })
        .send([self](const Value& data) {
            if (!self->loadMoreFooter_) self->setFooter();
            if (!self->list_.firstPageArrived(data)) self->initloadView();
            self->tableView_->reloadData();
            if (self->list_.hasMore()) self->loadMoreFooter_->resetNoMoreData();
            else self->loadMoreFooter_->endRefreshingWithNoMoreData();
            if (self->on_firstPageAnswered) self->on_firstPageAnswered();
            if (self->refreshHeader_) self->refreshHeader_->endRefreshing();
        });
}

void GuideMsgList::loadMoreData() {
    auto self = shared_from_this();
    list_.nextPage(kFunction, params())
        .forScreen(host_.lock())
        .alsoWhenNoData([self] { self->loadMoreFooter_->endRefreshing(); })
        .send([self](const Value& data) {
            self->list_.nextPageArrived(data);
            self->tableView_->reloadData();
            if (self->list_.hasMore()) self->loadMoreFooter_->endRefreshing();
            else self->loadMoreFooter_->endRefreshingWithNoMoreData();
        });
}

int GuideMsgList::numberOfSections(TableView&) { return static_cast<int>(list_.count()); }

std::optional<double> GuideMsgList::heightForRow(TableView&, const IndexPath& indexPath) {
    return layOut(message(indexPath.section)).cellHeight();
}

std::shared_ptr<TableViewCell> GuideMsgList::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = MsgCell::cellWithTableView(table);
    cell->setFrameModel(layOut(message(indexPath.section)), bindWeak(this, &GuideMsgList::showImageView));
    return cell;
}

void GuideMsgList::didSelectRow(TableView& table, const IndexPath& indexPath) {
    const Value msgView = RecordStore::shared().baseData()["webview_url"]["msg_view"];
    auto page = std::make_shared<GuideDetailViewController>();
    page->setContent(shown(msgView) + "?id=" + shown(message(indexPath.section)["id"]));
    page->setBounces(true);
    page->setHidesBottomBarWhenPushed(true);
    auto host = host_.lock();
    if (auto navigation = host ? host->navigationController() : nullptr) navigation->pushViewController(page, true);
    table.deselectRow(indexPath, true);
}

void GuideMsgList::showImageView(const std::shared_ptr<ImageView>& image) {
    auto host = host_.lock();
    auto navigation = host ? host->navigationController() : nullptr;
    if (!navigation) return;
    const Point centre = image->convertPointTo(Point{image->bounds().midX(), image->bounds().midY()}, tableView_);
    const std::optional<IndexPath> row = tableView_->indexPathForRowAtPoint(centre);
    if (!row || row->section < 0 || static_cast<std::size_t>(row->section) >= list_.count()) return;
    auto cell = tableView_->cellForRow(*row);
    if (!cell) return;

    // The card's pictures are its image views below the icon's top edge, in the card's order.
    frameArray_ = Value::array();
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
    const Value pictures = MsgModel::MsgWithDict(message(row->section)).images();
    for (const Value& picture : pictures.items()) {
        imageUrls.push_back(shown(picture["image_url"]));
        thumbUrls.push_back(shown(picture["thumb_url"]));
    }

    auto viewer = std::make_shared<ShowScrollView>(Screen::main().bounds());
    viewer->setCurrenIndex(image->tag());
    viewer->setImageUrlArray(std::move(imageUrls));
    viewer->setThumbUrlArray(std::move(thumbUrls));
    viewer->setImageArray(frameArray_);
    viewer->showImageView();
}
