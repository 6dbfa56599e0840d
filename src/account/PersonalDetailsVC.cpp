/*
 * Lists the user's details in a grouped table that this screen feeds and handles: a nickname row,
 * and for a registered user an account-phone row plus a password section. Every count and cell
 * reads RecordStore's stored record when drawn. viewDidAppear reloads the table, so values changed
 * by a pushed editor show on return. Tapping a row pushes the matching editor and deselects the
 * row.
 */
#include "account/PersonalDetailsVC.h"

#include "account/ModifyNameVC.h"
#include "account/ModifyPwdVC.h"
#include "account/ModifyTelVC.h"
#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "core/Theme.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace {}  // namespace

void PersonalDetailsVC::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    setTitle("个人信息");
    const Rect bounds = view()->bounds();
    tableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height()), TableViewStyle::Grouped);
    const auto self = this->self<PersonalDetailsVC>();
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    tableView_->setTableFooterView(std::make_shared<View>());
    view()->addSubview(tableView_);
}

void PersonalDetailsVC::viewDidAppear(bool animated) {
    ChildTwoViewController::viewDidAppear(animated);
    tableView_->reloadData();
}

// The stored record, read whenever the rows are drawn: an editor pushed from here changes it.
int PersonalDetailsVC::numberOfSections(TableView&) { return RecordStore::shared().isGuest() ? 1 : 2; }

// A guest has one section with one row, the nickname. A registered user has two rows in section 0
// and one in section 1.
int PersonalDetailsVC::numberOfRows(TableView&, int section) {
    return RecordStore::shared().isGuest() || section == 1 ? 1 : 2;
}

// A new cell is built on every call, so each draw reads the store again.
std::shared_ptr<TableViewCell> PersonalDetailsVC::cellForRow(TableView&, const IndexPath& indexPath) {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1);
    cell->textLabel()->setFont(Font::system(15));
    // A theme colour is applied only when it is set; otherwise the label keeps its default colour.
    if (auto color = Theme::colourIfSet(Theme::fontcolor_3)) cell->textLabel()->setTextColor(*color);
    cell->detailTextLabel()->setFont(Font::system(14));
    if (auto color = Theme::colourIfSet(Theme::fontcolor_4)) cell->detailTextLabel()->setTextColor(*color);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    // Section 1 is the password row. In section 0, row 0 is the nickname and row 1 the phone; a
    // guest only reaches row 0 of section 0.
    if (indexPath.section == 1) {
        cell->textLabel()->setText("修改密码");
    } else if (indexPath.row == 0) {
        cell->textLabel()->setText("呢称");
        cell->detailTextLabel()->setText(RecordStore::shared().userInfo()["nickname"].serverText());
    } else {
        cell->textLabel()->setText("账号信息");
        cell->detailTextLabel()->setText(RecordStore::shared().userInfo()["mobile"].serverText());
    }
    return cell;
}

// Every section gets a 20 header and a 1 footer.
std::optional<double> PersonalDetailsVC::heightForHeader(TableView&, int) { return 20; }

std::optional<double> PersonalDetailsVC::heightForFooter(TableView&, int) { return 1; }

void PersonalDetailsVC::didSelectRow(TableView& tableView, const IndexPath& indexPath) {
    std::shared_ptr<ViewController> editor;
    // The branches mirror cellForRow's, so each row opens the editor for what it shows.
    if (indexPath.section == 1) {
        editor = std::make_shared<ModifyPwdVC>();
    } else if (indexPath.row == 0) {
        auto name = std::make_shared<ModifyNameVC>();
        // The editor starts from the nickname stored at the time of the tap.
        name->setNickName(RecordStore::shared().userInfo()["nickname"].serverText());
        editor = name;
    } else {
        editor = std::make_shared<ModifyTelVC>();
    }
    // Without a navigation controller nothing is pushed, but the row is still deselected.
    if (auto navigation = navigationController()) navigation->pushViewController(editor, true);
    tableView.deselectRow(indexPath, true);
}
