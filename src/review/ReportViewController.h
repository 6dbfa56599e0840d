#pragma once
// The report after a handed-in suite, the base of the practice report (YDDoneExerciseVC) and the test
// report (YDTestDoneVC): a header the variant draws, then one table of the conclusion (author, "总结" and
// the rich text with its key-point links), one row per group with its grid of question numbers marked
// right "dp_r", wrong "dp_w" or not answered "dp_k" and its "错题解析", the suggestions under "接下来",
// and "返回". Loading posts "updatesub". The back arrow asks "是否返回"; it and the "返回" row go back to
// the navigation root.
//
// Taps: a number opens the answer-analysis pager on the whole suite at that question; "错题解析" on the
// group's wrong questions ("该组没有错题" when there are none); a link opens its key point; the author
// line the author's page (http and https only); a suggestion follows it (SuggestionAction). The pager gets
// the report's lookups, so notes and favourites changed there show again when it is reopened.
#include <memory>
#include <optional>
#include <string>

#include "core/ChildViewController.h"
#include "platform/foundation/Color.h"
#include "platform/ui/RichTextLabelDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "review/ReportLayout.h"
#include "review/ReportModel.h"
#include "review/ReportSheet.h"
#include "platform/UsingPlatform.h"

class QuestionLookups;
namespace platform {
class Button;
class Label;
class TableView;
}  // namespace platform

class ReportViewController : public ChildViewController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public RichTextLabelDelegate {
public:
    static constexpr const char* kNoWrongQuestions = "该组没有错题";

    const ReportSheet& sheet() const { return sheet_; }
    const ReportModel& report() const { return report_; }
    const ReportLayout& layout() const { return layout_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<QuestionLookups>& lookups() const { return lookups_; }

    void viewDidLoad() override;

    // The taps, by what they name.
    void selectedItemAction(std::size_t group, std::size_t indexInGroup);
    void wrongJXAction(std::size_t group);
    void chooseItemAction(std::size_t suggestion);
    void showIntrAction();

    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override;
    void didSelectRow(TableView& table, const IndexPath& indexPath) override;
    void richTextLabelDidSelectLink(RichTextLabel& label, const std::string& url) override;

protected:
    ReportViewController(ReportSheet sheet, ReportModel report, Value title, std::shared_ptr<QuestionLookups> lookups,
                         ReportLayout::Style style);

    const Value& reportTitle() const { return title_; }
    // The variant's table header.
    virtual std::shared_ptr<View> makeHeader(double width) = 0;
    // The group's title at the top of its row.
    virtual std::shared_ptr<Label> groupTitleLabel(std::size_t group, double width) = 0;
    virtual Color unansweredTitleColor() const = 0;
    virtual bool isTestReport() const = 0;

private:
    std::shared_ptr<TableViewCell> conclusionCell(double width);
    std::shared_ptr<TableViewCell> groupCell(std::size_t group, double width);
    std::shared_ptr<TableViewCell> suggestionsCell(double width);
    std::shared_ptr<TableViewCell> backCell(double width);
    void openAnalysis(const Value& infos, std::optional<AnalysisStart> start);
    std::shared_ptr<ReportViewController> sharedSelf();

    ReportSheet sheet_;
    ReportModel report_;
    Value title_;
    std::shared_ptr<QuestionLookups> lookups_;
    ReportLayout layout_;
    std::shared_ptr<TableView> tableView_;
};
