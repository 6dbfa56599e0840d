#pragma once
// The answer sheet of a timed test, as the end page and the pause screen show it: under a header, per
// group its title, then its question numbers five to a row (TestAnswerSheetRow), each leading to its
// question. It is the data source of a table, so only the rows on screen have buttons and only their
// questions are read, however long the test: opening the sheet costs the same at 10,000 questions as at
// 100.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "practice/TestSession.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class TableView;
class View;
}  // namespace platform

class TestAnswerSheet : public TableViewDataSource,
                        public TableViewDelegate,
                        public std::enable_shared_from_this<TestAnswerSheet> {
public:
    // The height of the header above the first group's title.
    static constexpr double kFirstTitleY = 94;

    // Reads question `q` (running index) of the sheet.
    using ItemReader = std::function<TestSession::SheetItem(std::size_t q)>;

    // Items are read as their rows come into view; `tail` is the room below the last row's top; `onTap`
    // gets the `no` of a tapped button.
    TestAnswerSheet(std::vector<TestSession::SheetSection> sections, ItemReader readItem, double tail,
                    std::function<void(const std::string& no)> onTap);

    // A table for a sheet, `header` (kFirstTitleY high) above its rows; shown by show().
    static std::shared_ptr<TableView> makeTable(Rect frame, const std::shared_ptr<View>& header);
    // Fills `table` with this sheet; the table holds it weakly.
    void show(TableView& table);

    // Repaints question `no` if its button is on screen; a row coming into view reads it afresh.
    void repaint(const std::string& no, bool answered) const;
    // The buttons on screen, by `no`.
    std::map<std::string, std::shared_ptr<Button>> buttonsOnScreen() const;

    int numberOfRows(TableView& table, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView& table, const IndexPath& indexPath) override;

private:
    // A group's title, or up to a row's worth of its items from `first` (an empty group keeps one
    // empty row, where its numbers would be).
    struct Row {
        std::size_t section = 0;
        bool title = false;
        std::size_t first = 0;
        std::size_t count = 0;
        bool lastOfGroup = false;
    };

    const Row* rowAt(const IndexPath& indexPath) const;

    std::vector<TestSession::SheetSection> sections_;
    ItemReader readItem_;
    std::vector<Row> rows_;
    double tail_;
    std::function<void(const std::string& no)> onTap_;
    std::weak_ptr<TableView> table_;
};
