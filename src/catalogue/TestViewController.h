#pragma once
// The tests tab, root of the second tab: one page per test type in a horizontal pager, named by a
// segmented control in the navigation bar that stays in step with it. A type lists its categories or
// presents itself on an intro page (shown once its picture arrived); a category row or the intro page's
// start button starts that test. Types are asked for until they load and stay until "updatesub".
#include <memory>
#include <vector>

#include "catalogue/TestTabModel.h"
#include "core/ReLoadDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Image;
class ImageView;
}  // namespace platform
class LoadView;
namespace platform {
class ScrollView;
class SegmentedControl;
}  // namespace platform

class TestViewController : public ViewController,
                           public TableViewDelegate,
                           public TableViewDataSource,
                           public ReLoadDelegate {
public:
    static constexpr double kCategoryRowHeight = 50;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadData();
    // "updatesub": the pages go and the types are asked for afresh.
    void updateData();
    void reloadData() override { loadData(); }

    // The segment's choice, and the pager coming to rest.
    void menuAction(int index);
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

    int numberOfRows(TableView& table, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath&) override { return kCategoryRowHeight; }
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;

    const TestTabModel& model() const { return model_; }
    const std::shared_ptr<ScrollView>& rootScrollView() const { return rootScrollView_; }
    const std::shared_ptr<SegmentedControl>& segment() const { return segment_; }

    std::string typeName() const override { return "TestViewController"; }

private:
    void loadViewWithData();
    void initSegment();
    void initTableView(std::size_t index);
    void initScrollWithDic(std::size_t index);
    void nextViewWithDic(std::size_t index, const std::shared_ptr<ScrollView>& page,
                         const std::shared_ptr<ImageView>& picture, const std::shared_ptr<Image>& image);
    void accessTestAction(std::size_t index);
    void accessShare();
    void clearView();
    double pageHeight() const;

    TestTabModel model_;
    std::shared_ptr<ScrollView> rootScrollView_;
    std::shared_ptr<SegmentedControl> segment_;
    std::shared_ptr<LoadView> loadView_;
    ObserverToken updateToken_;
};
