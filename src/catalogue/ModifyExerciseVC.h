#pragma once
// The exam and subject chooser of the personal centre: a plain list of the exams (modifyType 0) or of
// the subjects of the user's exam (1), the current one checked. A choice is saved at once through the
// user-record update, which announces it and leaves the screen; a failure leaves the list as it was.
// What it lists and sends is ModifyExerciseModel's.

#include <memory>
#include <optional>

#include "catalogue/ModifyExerciseModel.h"
#include "core/ChildTwoViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TableView;
}

class ModifyExerciseVC : public ChildTwoViewController, public TableViewDelegate, public TableViewDataSource {
public:
    static constexpr double kRowHeight = 44;

    // Required before the screen is pushed.
    void setModifyType(int type) { modifyType_ = type; }
    int modifyType() const { return modifyType_; }

    void viewDidLoad() override;

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const ModifyExerciseModel& model() const { return *model_; }

    int numberOfRows(TableView& table, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;

    std::string typeName() const override { return "ModifyExerciseVC"; }

private:
    int modifyType_ = 0;
    std::optional<ModifyExerciseModel> model_;
    std::shared_ptr<TableView> tableView_;
};
