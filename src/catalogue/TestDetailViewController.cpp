/*
 * Shows dataArray_ as a list of category names in a table without separators, as tall as the
 * screen less 64. A tapped row becomes a TestSuitRequest, which is handed to TestSuitOpener with
 * this screen as the opener.
 */
#include "catalogue/TestDetailViewController.h"

#include "catalogue/TestSuitOpener.h"
#include "catalogue/TestSuitRequest.h"
#include "core/Theme.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

void TestDetailViewController::viewDidLoad() {
    const double width = view()->frame().width();
    tableView_ = std::make_shared<TableView>(Rect(0, 0, width, Screen::main().size().height - 64));
    auto self = this->self<TestDetailViewController>();
    tableView_->setDelegate(self);
    tableView_->setDataSource(self);
    tableView_->setTableFooterView(std::make_shared<View>());
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView_);
}

// Every section reports the full list's length; setDataArray ensures dataArray_ is always a list.
int TestDetailViewController::numberOfRows(TableView&, int) { return static_cast<int>(dataArray_.count()); }

std::shared_ptr<TableViewCell> TestDetailViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    // Cells under "testCell" are set up only when first created: font, a 0.5-point line at y 43.5
    // across the table's width, a disclosure arrow and no selection highlight. Each row then sets
    // only the text.
    auto cell = table.dequeueReusableCell("testCell");
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "testCell");
        cell->textLabel()->setFont(Font::system(15));
        auto line = std::make_shared<View>(Rect(0, 43.5, table.frame().width(), 0.5));
        line->setBackgroundColor(Theme::colour(Theme::color_4, Color::fromHex(0xdddddd)));
        cell->contentView()->addSubview(line);
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    cell->textLabel()->setText(dataArray_[indexPath.row]["n"].serverText());
    return cell;
}

void TestDetailViewController::didSelectRow(TableView&, const IndexPath& indexPath) {
    // forEntry gives nothing for a non-dictionary entry, and then the tap does nothing.
    if (auto request = TestSuitRequest::forEntry(dataArray_[indexPath.row]))
        TestSuitOpener::open(*request, shared_from_this());
}
