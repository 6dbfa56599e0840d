/*
 * Shows ModifyExerciseModel's rows as a plain table and sends the change for a tapped row through
 * the user-record update. viewDidLoad builds the model from RecordStore's shared exam structure
 * and user record using the type set beforehand, so setModifyType must come before the view loads.
 * The data-source and delegate calls that follow only read that model.
 */
#include "catalogue/ModifyExerciseVC.h"

#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "core/Theme.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

void ModifyExerciseVC::viewDidLoad() {
    view()->setBackgroundColor(Color::white());
    RecordStore& store = RecordStore::shared();
    // The model is made here, not at construction, so it uses whatever type setModifyType stored
    // before loading.
    model_.emplace(modifyType_, store.examStructure(), store.userInfo());
    setTitle(model_->title());

    const double width = view()->frame().width();
    // The height is the screen height less 64 points, not the view's own height.
    tableView_ = std::make_shared<TableView>(Rect(0, 0, width, Screen::main().size().height - 64));
    auto self = this->self<ModifyExerciseVC>();
    tableView_->setDelegate(self);
    tableView_->setDataSource(self);
    tableView_->setTableFooterView(std::make_shared<View>());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView_);
}

// Until viewDidLoad has built the model, the table reports no rows.
int ModifyExerciseVC::numberOfRows(TableView&, int) { return model_ ? static_cast<int>(model_->rows().size()) : 0; }

std::shared_ptr<TableViewCell> ModifyExerciseVC::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "cell");
    const ModifyExerciseModel::Row& row = model_->rows().at(static_cast<std::size_t>(indexPath.row));
    cell->textLabel()->setFont(Font::system(15));
    cell->textLabel()->setText(row.title);
    // Closed exams are drawn light grey, and open rows use grey 0x808080.
    cell->textLabel()->setTextColor(row.open ? Color::fromHex(0x808080) : Color::lightGray());
    cell->detailTextLabel()->setTextColor(Color::fromHex(0x808080));
    cell->detailTextLabel()->setText("");
    cell->setAccessoryType(row.checked ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
    // The table's separators are off, so each row draws its own half-point line at the bottom of a
    // kRowHeight row, at y 43.5.
    auto line = std::make_shared<View>(Rect(0, kRowHeight - 0.5, table.frame().width(), 0.5));
    line->setBackgroundColor(Theme::colour(Theme::color_4, Color::fromHex(0xdddddd)));
    cell->contentView()->addSubview(line);
    return cell;
}

void ModifyExerciseVC::didSelectRow(TableView& table, const IndexPath& indexPath) {
    // The row is deselected first, without animation, so it does not stay highlighted whether or
    // not a change is sent.
    table.deselectRow(indexPath, false);
    // The checked row is sent again all the same; a closed exam sends nothing.
    if (auto changes = model_->changes(static_cast<std::size_t>(indexPath.row))) updateUserInfoWithDictionary(*changes);
}
