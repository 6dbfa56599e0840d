// The reports and the answer analysis in the executable's scripted mode against the sample service,
// in-process, on the manual clock, with a guest of the first exam's first subject: a practice suite handed
// in shows its report, a number of its grid opens the analysis at that question, a suggestion starts a new
// suite; a timed test handed in shows the test report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ScriptedSampleTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Both groups of "会计概述" answered as the practice session in docs/SCRIPTED.md does: 6 of 8 right.
constexpr const char* kPracticeSuite =
    "wait\nadvance 1\nwait\ntap 会计概述\nadvance 1\nwait\ntap 开始练习\nwait\nadvance 1\n"
    "tap 会计主体\nadvance 1\ntap 会计主体为会计核算确定了空间范围\ntap 会计分期为会计核算确定了时间范围\n"
    "tap 选择完成\nadvance 1\ntap 下一题\nadvance 1\ntap 错误\nadvance 1\ntap 不会\nadvance 1\ntap 下一题\n"
    "advance 1\ntap 可靠性\ntap 相关性\ntap 可比性\ntap 选择完成\nadvance 1\ntap 继续第2组练习 (共2组)\nwait\n"
    "advance 1\ntap 正确\nadvance 1\ntap 下一题\nadvance 1\ntap 会计分期\nadvance 1\n"
    "tap 计提坏账准备体现谨慎性要求\ntap 按季度编制报表以会计分期为前提\ntap 出租设备收取的租金计入其他业务收入\n"
    "tap 选择完成\nadvance 1\ntap 查看练习报告\nwait\nadvance 1\n";

class ScriptedReportsTest : public ScriptedSampleTest {
protected:
    void SetUp() override { becomeAGuest(); }
};

TEST_F(ScriptedReportsTest, APracticeSuiteHandedInShowsItsReportItsAnalysisAndItsSuggestions) {
    const auto dumps = runProgram(std::string(kPracticeSuite) +
                                  "dump\ntap 2\nadvance 1\ndump\nswipe right\nadvance 1\ndump\ntap 返回\nadvance 1\n"
                                  "swipe up\nadvance 1\ndump\ntap 巩固本次错题\nwait\nadvance 1\ndump\n");
    ASSERT_EQ(dumps.size(), 5u);
    const std::string& report = dumps[0];
    for (const char* lines : {"[Label] 练习报告\n[Label] 会计概述 专项练习答对\n[Label] 6\n[Label] 道 / 8道",
                              "[Label] 总结", "[Label] 第1组\n[Button] 错题解析\n[Button] 1\n[Button] 2",
                              "navigation: 初级会计实务 (ViewController) > (DetailViewController) > "
                              "(YDCSViewController) > 练习报告 (YDDoneExerciseVC)"})
        EXPECT_TRUE(has(report, lines)) << lines << "\n" << report;
    EXPECT_NE(report.find("[RichTextLabel] 本次练习共8道题，答对6道，正确率75%。"), std::string::npos) << report;

    // The grid's "2" opens the analysis of the whole suite at that question; paging back shows the first.
    EXPECT_TRUE(has(dumps[1], "[Label] 会计概述 专项练习\n[Label] 2 / 8")) << dumps[1];
    EXPECT_TRUE(has(dumps[1], "[Label] 正确答案是 A、B、C , 你的答案是 A、B")) << dumps[1];
    EXPECT_TRUE(has(dumps[1], "[Button] 返回")) << dumps[1];
    EXPECT_FALSE(has(dumps[1], "[Label] 不会")) << dumps[1];
    EXPECT_TRUE(has(dumps[1], "navigation: 初级会计实务 (ViewController) > (DetailViewController) > "
                              "(YDCSViewController) > 练习报告 (YDDoneExerciseVC) > (YDAnalysisVC)"))
        << dumps[1];
    EXPECT_TRUE(has(dumps[2], "[Label] 1 / 8")) << dumps[2];
    EXPECT_TRUE(has(dumps[2], "[Label] 正确答案是 A , 你的答案是 A")) << dumps[2];

    // Back on the report, its suggestions; the drill of the wrong questions opens a new suite.
    EXPECT_TRUE(has(dumps[3], "[Label] 接下来\n[Label] 再练一组「会计基本假设」\n[Label] 巩固本次错题\n[Label] 返回"))
        << dumps[3];
    EXPECT_TRUE(has(dumps[4], "[Label] 会计基本假设 错题巩固")) << dumps[4];
    EXPECT_TRUE(has(dumps[4], "navigation: 初级会计实务 (ViewController) > (DetailViewController) > "
                              "(YDCSViewController) > 练习报告 (YDDoneExerciseVC) > (YDCSViewController)"))
        << dumps[4];
}

TEST_F(ScriptedReportsTest, ATimedTestHandedInShowsTheTestReport) {
    const auto dumps = runProgram(
        "wait\nadvance 1\ntap 测验\nwait\nswipe left\nadvance 1\nwait\ntap 开始考试\nwait\nadvance 1\ntap 开始\n"
        "advance 1\ntap 会计主体\nadvance 1\ntap 开始\nadvance 1\ntap 14\nadvance 1\ntap 生产成本\ntap 完成\nadvance 1\n"
        "tap 交卷\nalert 1\nwait\nadvance 1\ndump\n");
    ASSERT_EQ(dumps.size(), 1u);
    const std::string& report = dumps[0];
    for (const char* lines : {"[Label] 模拟考试\n[Label] 总分 : 100\n[Label] 15  分\n[Label] 用时 : 0 / 120（分钟）",
                              "[Label] 考试中心教研组 ", "[Label] 一、单项选择题\n[Button] 错题解析",
                              "navigation: 测验 (TestViewController) > (YDStartTestVC) > 模拟考试 (YDTestDoneVC)"})
        EXPECT_TRUE(has(report, lines)) << lines << "\n" << report;
}

}  // namespace
