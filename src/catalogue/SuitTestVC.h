#pragma once
// A question-suite project, pushed from home's project row: its header (BookDetailView) over a segment
// "套卷练习" / "错题巩固" that moves into the navigation bar once the header has scrolled away, and one table
// showing either the project's suites (with the footer text whose links open the side menu) or its
// wrong-question summary and pools. Every appearance asks for the project's figures again; a suite, a
// pool or a state starts a practice that comes back here. What it shows and sends comes from SuitTestModel.

#include <memory>
#include <optional>

#include "catalogue/SuitTestModel.h"
#include "core/ChildTwoViewController.h"
#include "core/ReLoadDelegate.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/ui/RichTextLabelDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

class BookDetailView;
class LoadView;
namespace platform {
class Label;
class SegmentedControl;
class TableView;
}  // namespace platform

class SuitTestVC : public ChildTwoViewController,
                   public TableViewDataSource,
                   public TableViewDelegate,
                   public ReLoadDelegate,
                   public RichTextLabelDelegate {
public:
    static constexpr const char* kScreenName = "SuitTestVC";

    // The registry's factory: inputs {"dataDic": the project}.
    static std::shared_ptr<SuitTestVC> create(const Value& inputs);
    explicit SuitTestVC(Value project);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    std::string typeName() const override { return kScreenName; }

    void loadData();
    // "updatesub": the project's figures go and are asked for again.
    void updateData();
    void reloadData() override { loadData(); }
    void selectedSegment(int index);
    // A state button of the wrong-question summary, by its tag.
    void topExerAction(int tag);
    void richTextLabelDidSelectLink(RichTextLabel& label, const std::string& url) override;

    const SuitTestModel& model() const { return model_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<SegmentedControl>& segmented() const { return segmented_; }
    const std::shared_ptr<Label>& titView() const { return titView_; }
    const std::shared_ptr<BookDetailView>& bookDetailView() const { return bookDetailView_; }
    const std::shared_ptr<LoadView>& loadStateView() const { return loadView_; }
    const std::shared_ptr<View>& tableHeadBGView() const { return tableHeadBGView_; }
    bool navShow() const { return navShow_; }

    int numberOfSections(TableView&) override { return model_.numberOfSections(); }
    int numberOfRows(TableView&, int section) override { return model_.numberOfRows(section); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int section) override { return model_.headerHeight(section); }
    std::optional<double> heightForFooter(TableView&, int section) override;
    std::shared_ptr<View> viewForFooter(TableView&, int section) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;
    void scrollViewDidScroll(ScrollView& scrollView) override;

private:
    std::shared_ptr<View> headView();
    void setSegmentNav(bool inNavigation);
    void start(const std::optional<Value>& params);
    double width() const;
    std::string explainText() const;

    SuitTestModel model_;
    double rtlHeight_ = 0;
    Rect segmentFrame_;
    bool navShow_ = false;
    std::shared_ptr<View> hView_;
    std::shared_ptr<BookDetailView> bookDetailView_;
    std::shared_ptr<SegmentedControl> segmented_;
    std::shared_ptr<Label> titView_;
    std::shared_ptr<View> tableHeadBGView_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<LoadView> loadView_;
    ObserverToken updateToken_;
};
