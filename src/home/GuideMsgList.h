#pragma once
// One list of guide messages, as the guides tab shows two of them and the news pager three: a grouped
// table of message cards paged through get_guide_msg_list (PagedTable) with pull-down refresh and a
// load-more footer ("点击加载更多", "已全部加载完" in the system font of 15), an empty-state view, the
// article page of a card and the image viewer of a card's pictures. It lives on a host screen (held weakly), whose requests, banners and
// navigation stack it uses; the screen decides when the list refreshes.

#include <functional>
#include <memory>
#include <string>

#include "core/PagedTable.h"
#include "core/RowLayouts.h"
#include "home/MsgFrameModel.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

class LoadView;
namespace platform {
class ImageView;
class ViewController;
}  // namespace platform

class GuideMsgList : public std::enable_shared_from_this<GuideMsgList>,
                     public TableViewDataSource,
                     public TableViewDelegate {
public:
    static constexpr const char* kFunction = "get_guide_msg_list";
    static constexpr double kSectionHeaderHeight = 12;
    static constexpr double kSectionFooterHeight = 0.1;
    static constexpr const char* kEmptyPicture = "notzn";
    static constexpr double kFooterFontSize = 15;

    // A list of the category `key` in a table at `frame`; `emptyText` shows when a first page is empty.
    static std::shared_ptr<GuideMsgList> create(Rect frame, std::string key, std::string emptyText,
                                                std::weak_ptr<ViewController> host);

    const std::string& key() const { return key_; }
    const std::shared_ptr<TableView>& tableView() const { return paged_->tableView(); }
    // Null until first needed.
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return paged_->refreshHeader(); }
    const std::shared_ptr<LoadMoreFooter>& loadMoreFooter() const { return paged_->loadMoreFooter(); }
    // The empty-state view, hidden in the table until a first page is empty.
    const std::shared_ptr<LoadView>& loadView() const { return paged_->emptyView(); }
    const PagedList& pagedList() const { return paged_->list(); }
    // The rectangles of the last tapped card's pictures, as handed to the viewer.
    const Value& frameArray() const { return frameArray_; }

    // Installs the pull-down view (once) and starts it, which loads the first page.
    void startRefreshing() { paged_->startRefreshing(); }
    // Runs after every answer to a first page, refused or not (not after a transport failure).
    void setOnFirstPageAnswered(std::function<void()> step) { paged_->on_firstPageAnswered = std::move(step); }

    // The pull-down view's action and the footer's.
    void loadNewData() { paged_->loadNewData(); }
    void loadMoreData() { paged_->loadMoreData(); }
    // A card's picture was tapped: the viewer opens on it with the card's pictures.
    void showImageView(const std::shared_ptr<ImageView>& image);

    int numberOfSections(TableView&) override { return static_cast<int>(pagedList().count()); }
    int numberOfRows(TableView&, int) override { return 1; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int) override { return kSectionHeaderHeight; }
    std::optional<double> heightForFooter(TableView&, int) override { return kSectionFooterHeight; }
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;

    GuideMsgList(std::string key, std::string emptyText, std::weak_ptr<ViewController> host);

private:
    static PagedList::Keys pagingKeys();
    static MsgFrameModel layOut(const Value& message);
    void build(Rect frame);
    Value message(int section) const;
    const MsgFrameModel& frameOf(int section) const;

    std::string key_;
    std::string emptyText_;
    std::weak_ptr<ViewController> host_;
    std::shared_ptr<PagedTable> paged_;
    RowLayouts<MsgFrameModel> frames_{&GuideMsgList::layOut};
    Value frameArray_ = Value::array();
};
