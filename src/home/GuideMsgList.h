#pragma once
// One list of guide messages, as the guides tab shows two of them and the news pager three: a grouped
// table of message cards paged through get_guide_msg_list (PagedList) with pull-down refresh and a
// load-more footer ("点击加载更多", "已全部加载完"), an empty-state view, the article page of a card and the
// image viewer of a card's pictures. It lives on a host screen (held weakly), whose requests, banners and
// navigation stack it uses; the screen decides when the list refreshes.

#include <functional>
#include <memory>
#include <string>

#include "core/PagedList.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

class LoadView;
class ShowScrollView;
namespace platform {
class ImageView;
class LoadMoreFooter;
class RefreshHeader;
class TableView;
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

    // A list of the category `key` in a table at `frame`; `emptyText` shows when a first page is empty.
    static std::shared_ptr<GuideMsgList> create(Rect frame, std::string key, std::string emptyText,
                                                std::weak_ptr<ViewController> host);

    const std::string& key() const { return key_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    // Null until first needed.
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return refreshHeader_; }
    const std::shared_ptr<LoadMoreFooter>& loadMoreFooter() const { return loadMoreFooter_; }
    const std::shared_ptr<LoadView>& loadView() const { return loadView_; }
    const PagedList& pagedList() const { return list_; }
    // The rectangles of the last tapped card's pictures, as handed to the viewer.
    const Value& frameArray() const { return frameArray_; }

    // Installs the pull-down view (once) and starts it, which loads the first page.
    void startRefreshing();
    // Runs after every answer to a first page, refused or not (not after a transport failure).
    std::function<void()> on_firstPageAnswered;

    // The pull-down view's action and the footer's.
    void loadNewData();
    void loadMoreData();
    // A card's picture was tapped: the viewer opens on it with the card's pictures.
    void showImageView(const std::shared_ptr<ImageView>& image);

    int numberOfSections(TableView&) override;
    int numberOfRows(TableView&, int) override { return 1; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int) override { return kSectionHeaderHeight; }
    std::optional<double> heightForFooter(TableView&, int) override { return kSectionFooterHeight; }
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;

    GuideMsgList(std::string key, std::string emptyText, std::weak_ptr<ViewController> host);

private:
    void build(Rect frame);
    void setFooter();
    void initloadView();
    Value message(int section) const;
    Value params() const;

    std::string key_;
    std::string emptyText_;
    std::weak_ptr<ViewController> host_;
    PagedList list_;
    Value frameArray_ = Value::array();
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<RefreshHeader> refreshHeader_;
    std::shared_ptr<LoadMoreFooter> loadMoreFooter_;
    std::shared_ptr<LoadView> loadView_;
};
