#pragma once
// One row of a timed test's answer sheet: a group's title, or up to five question numbers, each a 30 x 30
// button tagged with its `no`. The sheet's table reuses rows as they scroll, so a row is filled again for
// whatever it shows next.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "practice/TestSession.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class TestAnswerSheetRow : public TableViewCell {
public:
    static constexpr int kColumns = 5;
    static constexpr const char* kReuseIdentifier = "TestAnswerSheetRow";

    // `onTap` gets the `no` of a tapped button.
    static std::shared_ptr<TestAnswerSheetRow> make(double width,
                                                    const std::function<void(const std::string& no)>& onTap);

    void showTitle(const std::string& title);
    void showNumbers(std::span<const TestSession::SheetItem> items);

    // The buttons showing a number now, left to right.
    std::vector<std::shared_ptr<Button>> shownButtons() const;

    // Answered questions show white on "dp_r", the others their plain colour on "dp_k".
    static void paint(Button& button, bool answered);

    std::string typeName() const override { return "TestAnswerSheetRow"; }

    TestAnswerSheetRow() : TableViewCell(kReuseIdentifier) {}

private:
    void build(double width, const std::function<void(const std::string& no)>& onTap);

    std::shared_ptr<Label> title_;
    std::array<std::shared_ptr<Button>, kColumns> buttons_;
};
