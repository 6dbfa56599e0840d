#pragma once
// The question table of a timed test page: the stem (with its picture), the options with a chosen or
// not-chosen badge, and an empty row that keeps the last option clear of the bottom button. Nothing is
// marked. A tap on an option goes to on_option with the question's `no` and the option's `k`.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "practice/FrameModel.h"

class TableView;

class TestQuestionTable : public TableViewDelegate,
                          public TableViewDataSource,
                          public std::enable_shared_from_this<TestQuestionTable> {
public:
    static constexpr double kEmptyRowHeight = 50;

    // `answer` gives the question's current answer ("" when none).
    static std::shared_ptr<TestQuestionTable> create(const Value& question, Rect frame,
                                                     std::function<std::string()> answer,
                                                     std::function<void(const std::string& no, const std::string& key)> onOption);

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::string& no() const { return frame_.model().no(); }
    // The badge image name of option row `row` (from 1) as the current answer leaves it.
    std::string badgeName(int row) const;

    int numberOfRows(TableView& table, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView& table, const IndexPath& indexPath) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;

private:
    TestQuestionTable() = default;
    int optionCount() const { return static_cast<int>(frame_.model().opt().count()); }
    std::shared_ptr<TableViewCell> stemCell() const;
    std::shared_ptr<TableViewCell> optionCell(int row) const;

    FrameModel frame_;
    std::shared_ptr<TableView> tableView_;
    std::function<std::string()> answer_;
    std::function<void(const std::string&, const std::string&)> onOption_;
};
