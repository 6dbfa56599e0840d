#pragma once
// The first row of a project's wrong-question tab: one button per state ("待消灭", "将消灭", "已消灭") with
// its count, side by side and as wide as the state's share allows (never below 60 points). A tap on a
// button goes to `on_state` with the button's tag.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class TableView;
}  // namespace platform

class WrongSummaryCell : public TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "fbcell";

    // A reusable row of the table, or a new one.
    static std::shared_ptr<WrongSummaryCell> cellWithTableView(TableView& table);
    WrongSummaryCell();

    // Each time the row is shown: the counts, and the buttons animated to their widths.
    void fill(const std::vector<std::string>& counts, const std::vector<double>& widths);
    std::function<void(int tag)> on_state;

    const std::array<std::shared_ptr<Button>, 3>& buttons() const { return buttons_; }

    std::string typeName() const override { return "WrongSummaryCell"; }

private:
    void layOut(const std::vector<double>& widths);

    std::array<std::shared_ptr<Button>, 3> buttons_;
};
