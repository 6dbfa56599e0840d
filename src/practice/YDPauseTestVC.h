#pragma once
// The pause screen of a timed test, presented as the root of its own navigation stack while the test
// clock stands: the time used against the limit and the answer sheet, read from the test as its rows show
// (nothing is answered while the pause stands). It sends nothing; every way out goes back to the test
// screen through its blocks: a question's button jumps there (itemBlock), the back arrow resumes
// (starTimerBlock), and the bottom button resumes or, once the test reached its end page, hands in
// (doneTestBlock).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"
#include "practice/TestSession.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Label;
}  // namespace platform
class TestAnswerSheet;

class YDPauseTestVC : public ViewController {
public:
    static constexpr const char* kTitle = "暂停中";

    // The sheet's groups, and how to read a question of it when its row shows.
    void setAnswerSheet(std::vector<TestSession::SheetSection> sections,
                        std::function<TestSession::SheetItem(std::size_t q)> readItem) {
        sheetSections_ = std::move(sections);
        readSheetItem_ = std::move(readItem);
    }
    void setUseTotalTimer(long long seconds) { useTotalTimer_ = seconds; }
    void setTest_time_limit(std::string limit) { test_time_limit_ = std::move(limit); }
    void setAllowBool(bool allow) { allowBool_ = allow; }
    // The `no` of the chosen question.
    std::function<void(const std::string& no)> itemBlock;
    std::function<void()> starTimerBlock;
    std::function<void()> doneTestBlock;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void selectedItemAction(const std::string& no);
    void pop();
    void popContinue();

    const std::shared_ptr<Label>& timeLabel() const { return timeLabel_; }
    std::string typeName() const override { return "YDPauseTestVC"; }

private:
    std::vector<TestSession::SheetSection> sheetSections_;
    std::function<TestSession::SheetItem(std::size_t q)> readSheetItem_;
    long long useTotalTimer_ = 0;
    std::string test_time_limit_;
    bool allowBool_ = false;
    std::shared_ptr<Label> timeLabel_;
    std::shared_ptr<TestAnswerSheet> answerSheet_;
};
