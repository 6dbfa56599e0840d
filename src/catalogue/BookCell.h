#pragma once
// The row of one suite on the question-suite project screen: the suite's title, wrapping at W - 53 in
// 15 points, and below it two figures with their captions — the share practised and the wrong questions'
// consolidation. The screen fills the texts and the figures' colours (SuitTestModel::SuiteRow).

#include <memory>

#include "catalogue/SuitTestModel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Label;
class TableView;
}  // namespace platform

class BookCell : public TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "BookCell";
    static constexpr int kLineTag = 101;

    // A reusable row of the table, or a new one.
    static std::shared_ptr<BookCell> cellWithTableView(TableView& table);
    BookCell();

    // Lays the row out for a suite whose title is `titleHeight` high, on a screen `width` wide.
    void fill(const SuitTestModel::SuiteRow& row, double titleHeight, double width);

    const std::shared_ptr<Label>& title() const { return title_; }
    const std::shared_ptr<Label>& testProgress() const { return testProgress_; }
    const std::shared_ptr<Label>& ggProgress() const { return ggProgress_; }
    const std::shared_ptr<Label>& labelTwo() const { return labelTwo_; }
    const std::shared_ptr<Label>& labelThr() const { return labelThr_; }

    std::string typeName() const override { return "BookCell"; }

private:
    void awakeFromNib();

    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> testProgress_;
    std::shared_ptr<Label> ggProgress_;
    std::shared_ptr<Label> labelTwo_;
    std::shared_ptr<Label> labelThr_;
};
