#pragma once
// The categories of one test type as a screen of their own; a tapped category starts its timed test.
// The type's name is set as the title by whoever shows it.
#include <memory>

#include "core/ChildTwoViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TableView;
}

class TestDetailViewController : public ChildTwoViewController, public TableViewDelegate, public TableViewDataSource {
public:
    // The categories {`n`, `key`}; anything but a list shows none.
    void setDataArray(const Value& categories) { dataArray_ = categories.isArray() ? categories : Value::array(); }
    const Value& dataArray() const { return dataArray_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;

    int numberOfRows(TableView& table, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;

    std::string typeName() const override { return "TestDetailViewController"; }

private:
    Value dataArray_ = Value::array();
    std::shared_ptr<TableView> tableView_;
};
