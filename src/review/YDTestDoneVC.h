#pragma once
// The test report: the report base with the test's title, a header of the full marks ("总分 : %@"), the
// score in large figures and the time used ("用时 : %@ / %@（分钟）"), and the groups titled as the test
// titles them. It turns the status bar light when it loads; its resume suggestion also hides the
// navigation bar and darkens the status bar for the practice screen.
#include <memory>

#include "review/ReportViewController.h"

struct TestHandIn;

class YDTestDoneVC : public ReportViewController {
public:
    static constexpr double kHeaderHeight = 168;

    static std::shared_ptr<YDTestDoneVC> create(const TestHandIn& handIn);
    explicit YDTestDoneVC(const TestHandIn& handIn);

    void viewDidLoad() override;
    std::string typeName() const override { return "YDTestDoneVC"; }

protected:
    std::shared_ptr<View> makeHeader(double width) override;
    std::shared_ptr<Label> groupTitleLabel(std::size_t group, double width) override;
    Color unansweredTitleColor() const override;
    bool isTestReport() const override { return true; }
};
