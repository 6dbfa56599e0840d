#pragma once
// The practice report ("练习报告"): the report base with a header of the suite's title ("%@答对"), the
// right count in large figures and the question count ("道 / %zd道") on a coloured background that
// stretches when the table is pulled down, and the groups numbered "第%zd组".
#include <memory>

#include "review/ReportViewController.h"

struct PracticeHandIn;

class YDDoneExerciseVC : public ReportViewController {
public:
    static constexpr const char* kTitle = "练习报告";

    static std::shared_ptr<YDDoneExerciseVC> create(const PracticeHandIn& handIn);
    explicit YDDoneExerciseVC(const PracticeHandIn& handIn);

    const std::shared_ptr<View>& tableHeadBGView() const { return tableHeadBGView_; }

    void viewDidLoad() override;
    void scrollViewDidScroll(ScrollView& scrollView) override;
    std::string typeName() const override { return "YDDoneExerciseVC"; }

protected:
    std::shared_ptr<View> makeHeader(double width) override;
    std::shared_ptr<Label> groupTitleLabel(std::size_t group, double width) override;
    Color unansweredTitleColor() const override { return Color::fromHex(0x808080); }
    bool isTestReport() const override { return false; }

private:
    std::size_t rightCount_;
    long long totalCount_;
    std::shared_ptr<View> tableHeadBGView_;
};
