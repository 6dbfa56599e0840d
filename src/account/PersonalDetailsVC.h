#pragma once
// "个人信息": the nickname, and for a registered user the account's phone and the password change, each
// opening its editor. The stored user record is read again whenever the list appears.

#include <memory>

#include "core/ChildTwoViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TableView;
}

class PersonalDetailsVC : public ChildTwoViewController, public TableViewDataSource, public TableViewDelegate {
public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    int numberOfSections(TableView&) override;
    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int section) override;
    std::optional<double> heightForFooter(TableView&, int section) override;
    void didSelectRow(TableView& tableView, const IndexPath& indexPath) override;

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    std::string typeName() const override { return "PersonalDetailsVC"; }

private:
    std::shared_ptr<TableView> tableView_;
};
