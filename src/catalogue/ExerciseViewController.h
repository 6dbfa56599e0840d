#pragma once
// The practice catalogue: three pages under a segmented title — "专项练习" (the subject's knowledge points,
// drilled down and up, each with its percentage), "错题巩固" (the points with wrong questions) and
// "评估练习" (an assessment) — each starting a practice. Every appearance asks for the structure and the
// statistics again and starts the lists at their top. No screen opens it; the screen registry does (the
// scripted mode's `open`). What it shows and sends comes from ExerciseCatalogueModel.

#include <array>
#include <memory>

#include "catalogue/ExerciseCatalogueModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class ScrollView;
class SegmentedControl;
class TableView;
}  // namespace platform

class ExerciseViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr const char* kScreenName = "ExerciseViewController";
    static constexpr int kFirstTableTag = 401;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string typeName() const override { return kScreenName; }

    void loadData();
    void reLoad();
    void selectedSegment(int index);
    void menuAction(int index);
    // The start buttons of point rows (the element's index in the list shown) and of the assessment.
    void zxlxSelectedAction(int index);
    void ctggSelectedAction(int index);
    void pglxBtnAction();

    const ExerciseCatalogueModel& model() const { return model_; }
    const std::shared_ptr<SegmentedControl>& segment() const { return segment_; }
    const std::shared_ptr<ScrollView>& rootScrollView() const { return rootScrollView_; }
    const std::shared_ptr<TableView>& table(ExerciseCatalogueModel::Page page) const { return tables_[page]; }
    const std::shared_ptr<Button>& pglxBtn() const { return pglxBtn_; }
    int currenIndex() const { return currenIndex_; }

    int numberOfRows(TableView& table, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView& table, const IndexPath& indexPath) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

private:
    static ExerciseCatalogueModel::Page pageOf(const TableView& table);
    void initSegment();
    void initStartBtn();
    void start(const std::optional<Value>& params);
    double width() const;
    double pagerHeight() const;

    ExerciseCatalogueModel model_;
    std::shared_ptr<SegmentedControl> segment_;
    std::shared_ptr<ScrollView> rootScrollView_;
    std::array<std::shared_ptr<TableView>, 3> tables_;
    std::shared_ptr<Button> pglxBtn_;
    int currenIndex_ = -1;
};
