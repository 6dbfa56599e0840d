#pragma once
// The side menu, as far as the core's screens need it now: showView lists the subjects of the stored
// user's exam with the exam's name above them, lays the menu over the key window and slides it in; a
// tap on the dimmed strip slides it out again. One instance per process (kept by AppUtils).

#include <memory>

#include "core/SideMenu.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Label;
class ScrollView;
class TableView;
}  // namespace platform

class LeftView : public View, public SideMenu, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr double kSlideDuration = 0.3;
    static constexpr double kRowHeight = 60;
    // The strip of dimmed screen left uncovered on the right.
    static constexpr double kUncoveredWidth = 60;

    static std::shared_ptr<LeftView> create();
    LeftView();

    void showView() override;
    void hidden();

    const std::shared_ptr<ScrollView>& headView() const { return headView_; }
    const std::shared_ptr<Label>& subTitle() const { return subTitle_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const Value& dataArray() const { return dataArray_; }

    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& tableView, const IndexPath& indexPath) override;

    std::string typeName() const override { return "LeftView"; }

private:
    void initView();
    double panelWidth() const;

    std::shared_ptr<View> backdrop_;
    std::shared_ptr<ScrollView> headView_;
    std::shared_ptr<Label> subTitle_;
    std::shared_ptr<TableView> tableView_;
    Value dataArray_ = Value::array();
};
