#pragma once
// The side menu: a panel slid in from the left over the key window, the rest of the screen dimmed. Its
// top bar shows one exam at a time with arrows to step through the exams on offer; below, the exam's
// subjects with the user's progress in each. Choosing a subject saves exam and subject (the stored
// record patched, "updatesub" posted, the books' caches dropped) and closes the menu on any reply. What
// it shows and decides is LeftViewModel's. One instance per process (kept by AppUtils).

#include <memory>
#include <string>

#include "core/SideMenu.h"
#include "home/LeftViewModel.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class Label;
class PanGestureRecognizer;
class ScrollView;
class TableView;
}  // namespace platform

class LeftView : public View, public SideMenu, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr double kSlideDuration = 0.3;
    static constexpr double kFadeDuration = 0.5;
    static constexpr double kRowHeight = 60;
    // The strip of dimmed screen left uncovered on the right.
    static constexpr double kUncoveredWidth = 60;

    static std::shared_ptr<LeftView> create();
    LeftView();

    void showView() override;
    void hidden();
    // The arrows: the previous and the next exam, cyclically.
    void lastSubject();
    void nextSubject();
    // Asks for the progress of every subject; a failure keeps what shows.
    void updateTableView();
    // Sends the choice; the menu closes on any reply. A success stores the stored record with the
    // choice set in it, whatever the reply carries.
    void updataInfo(const Value& params);
    void handelPan(PanGestureRecognizer& pan);
    // The error banner, raised straight through the banner component.
    void showMessageWithString(const std::string& text);

    const std::shared_ptr<ScrollView>& headView() const { return headView_; }
    const std::shared_ptr<Label>& subTitle() const { return subTitle_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<Button>& leftArrow() const { return leftArrow_; }
    const std::shared_ptr<Button>& rightArrow() const { return rightArrow_; }
    const std::shared_ptr<View>& backdrop() const { return backdrop_; }
    const Value& dataArray() const { return dataArray_; }
    const LeftViewModel& model() const { return model_; }

    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& tableView, const IndexPath& indexPath) override;
    void didSelectRow(TableView& tableView, const IndexPath& indexPath) override;

    std::string typeName() const override { return "LeftView"; }

private:
    void initView();
    double panelWidth() const;
    // Shows the exam the model displays now.
    void showExam();

    LeftViewModel model_;
    std::shared_ptr<View> backdrop_;
    std::shared_ptr<ScrollView> headView_;
    std::shared_ptr<Label> subTitle_;
    std::shared_ptr<Button> leftArrow_;
    std::shared_ptr<Button> rightArrow_;
    std::shared_ptr<TableView> tableView_;
    Value dataArray_ = Value::array();
};
