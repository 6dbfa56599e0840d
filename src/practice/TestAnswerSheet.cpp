/*
 * Lays a test's answer sheet out as one flat list of rows in a single table section, built once in
 * the constructor from the section sizes alone. Each group adds a title row, then rows of up to
 * kColumns items. The items themselves are fetched through readItem_ only when cellForRow fills a
 * row. repaint and buttonsOnScreen search the table's visible cells through a weak pointer that
 * show() sets, so once that table is gone they find no buttons.
 */
#include "practice/TestAnswerSheet.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "practice/TestAnswerSheetRow.h"
#include "platform/UsingPlatform.h"

namespace {

// From a group's title to its first row of numbers, from row to row, and from a group's last row to the
// next title.
constexpr double kTitleHeight = 40;
constexpr double kRowStep = 55;
constexpr double kLastRowOfGroup = 60;

}  // namespace

TestAnswerSheet::TestAnswerSheet(std::vector<TestSession::SheetSection> sections, ItemReader readItem, double tail,
                                 std::function<void(const std::string& no)> onTap)
    : sections_(std::move(sections)), readItem_(std::move(readItem)), tail_(tail), onTap_(std::move(onTap)) {
    constexpr auto kColumns = static_cast<std::size_t>(TestAnswerSheetRow::kColumns);
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        rows_.push_back(Row{s, true, 0, 0, false});
        const std::size_t items = sections_[s].count;
        // The loop runs at least once, so a group with 0 items still gets one empty row with
        // lastOfGroup set. With five columns and 12 items, rows start at 0, 5 and 10 with counts
        // 5, 5 and 2, and only the last is lastOfGroup.
        for (std::size_t first = 0; first == 0 || first < items; first += kColumns)
            rows_.push_back(Row{s, false, first, std::min(kColumns, items - first), first + kColumns >= items});
    }
}

std::shared_ptr<TableView> TestAnswerSheet::makeTable(Rect frame, const std::shared_ptr<View>& header) {
    auto table = std::make_shared<TableView>(frame);
    table->setBackgroundColor(Color::fromHex(0xf7f7f7));
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setAllowsSelection(false);
    // Scrolls only when the sheet is longer than the screen, as a plain scroll view does.
    table->setAlwaysBounceVertical(false);
    table->setTableHeaderView(header);
    return table;
}

void TestAnswerSheet::show(TableView& table) {
    // Each side holds the other weakly. The sheet must already be owned by a shared_ptr, or
    // weak_from_this gives the table nothing to call.
    table_ = std::static_pointer_cast<TableView>(table.shared_from_this());
    table.setDataSource(weak_from_this());
    table.setDelegate(weak_from_this());
    table.reloadData();
}

const TestAnswerSheet::Row* TestAnswerSheet::rowAt(const IndexPath& indexPath) const {
    // Any section but 0, a negative row, or a row past the list gives null; callers then return no
    // cell or no height.
    if (indexPath.section != 0 || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows_.size())
        return nullptr;
    return &rows_[static_cast<std::size_t>(indexPath.row)];
}

int TestAnswerSheet::numberOfRows(TableView&, int section) { return section == 0 ? static_cast<int>(rows_.size()) : 0; }

std::shared_ptr<TableViewCell> TestAnswerSheet::cellForRow(TableView& table, const IndexPath& indexPath) {
    const Row* row = rowAt(indexPath);
    if (!row) return nullptr;
    // A reused row keeps its buttons and their tap handlers; only titles, tags and paint change
    // below.
    auto cell =
        std::dynamic_pointer_cast<TestAnswerSheetRow>(table.dequeueReusableCell(TestAnswerSheetRow::kReuseIdentifier));
    if (!cell) cell = TestAnswerSheetRow::make(table.bounds().width(), onTap_);
    const TestSession::SheetSection& section = sections_[row->section];
    if (row->title) {
        cell->showTitle(section.title);
        return cell;
    }
    std::vector<TestSession::SheetItem> items;
    // Item indices run across the whole sheet: the section's first index plus the row's offset.
    // For example, a section starting at 20 with a row whose first is 5 reads items 25 to 29.
    for (std::size_t i = 0; i < row->count; ++i) items.push_back(readItem_(section.first + row->first + i));
    cell->showNumbers(items);
    return cell;
}

std::optional<double> TestAnswerSheet::heightForRow(TableView&, const IndexPath& indexPath) {
    const Row* row = rowAt(indexPath);
    if (!row) return std::nullopt;
    if (row->title) return kTitleHeight;
    // The very last row takes tail_ instead of its step. This check comes before lastOfGroup,
    // which that row also has.
    if (row == &rows_.back()) return tail_;
    return row->lastOfGroup ? kLastRowOfGroup : kRowStep;
}

void TestAnswerSheet::repaint(const std::string& no, bool answered) const {
    const auto shown = buttonsOnScreen();
    // A question whose button is off screen is left alone; its row reads the item afresh when it
    // scrolls into view.
    if (const auto found = shown.find(no); found != shown.end()) TestAnswerSheetRow::paint(*found->second, answered);
}

std::map<std::string, std::shared_ptr<Button>> TestAnswerSheet::buttonsOnScreen() const {
    std::map<std::string, std::shared_ptr<Button>> buttons;
    const auto table = table_.lock();
    if (!table) return buttons;
    for (const auto& cell : table->visibleCells())
        if (const auto* row = dynamic_cast<const TestAnswerSheetRow*>(cell.get()))
            for (const auto& button : row->shownButtons()) buttons[button->currentTitle()] = button;
    return buttons;
}
