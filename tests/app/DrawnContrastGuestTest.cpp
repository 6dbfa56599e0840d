// The texts a guest's screens draw, found from the screens' own drawing (DrawnContrastWalk): the city
// picker, then (the guest's record moved to exam "1", subject "101", two new messages) home, practice,
// reports and analysis, a project, the catalogue and the statistics, a timed test, the guides and the news
// pager, and the guest's own account forms.

#include <gtest/gtest.h>

#include "tests/app/DrawnContrastWalk.h"
#include "tools/sample-service/SampleDatabase.h"
#include "platform/UsingPlatform.h"

namespace {

// Enters as a guest, searches the city list with "hz", picks 杭州, then waits two seconds.
constexpr const char* kGuestByCity =
    "wait\nadvance 1\ntap 游客访问\nadvance 1\nwait\ntap 搜索城市\ntype hz\nsnapshot city-picker.png\ntap 杭州\n"
    "wait\nadvance 2\n";
// Two practice groups answered with chosen options, the report with its wrong and right analysis,
// and a last question opened from the same chapter.
constexpr const char* kPractice =
    "wait\nadvance 1\nwait\nsnapshot home.png\ntap 会计概述\nadvance 1\nwait\nsnapshot knowledge-point-page.png\n"
    "tap 开始练习\nwait\nadvance 1\ntap 会计主体\nadvance 1\ntap 会计主体为会计核算确定了空间范围\n"
    "tap 会计分期为会计核算确定了时间范围\ntap 选择完成\nadvance 1\nsnapshot practice-analysis.png\ntap 下一题\n"
    "advance 1\ntap 错误\nadvance 1\ntap 不会\nadvance 1\ntap 下一题\nadvance 1\ntap 可靠性\ntap 相关性\ntap 可比性\n"
    "tap 选择完成\nadvance 1\nsnapshot practice-summary.png\ntap 继续第2组练习 (共2组)\nwait\nadvance 1\ntap 正确\n"
    "advance 1\ntap 下一题\nadvance 1\ntap 会计分期\nadvance 1\ntap 计提坏账准备体现谨慎性要求\n"
    "tap 按季度编制报表以会计分期为前提\ntap 出租设备收取的租金计入其他业务收入\ntap 选择完成\nadvance 1\n"
    "tap 查看练习报告\nwait\nadvance 1\nsnapshot practice-report.png\ntap 2\nadvance 1\nsnapshot analysis-wrong.png\n"
    "swipe right\nadvance 1\nsnapshot analysis-right.png\ntap 返回\nadvance 1\nswipe up\nadvance 1\n"
    "snapshot practice-report-next.png\ntap 返回\nadvance 1\nwait\ntap 会计概述\nadvance 1\nwait\ntap 开始练习\nwait\n"
    "advance 1\ntap 历史成本\nadvance 1\nsnapshot practice-question.png\n";
// "open" commands show a screen by its class name; the adjacent raw literals join into one line
// whose JSON gives the statistics screen its title, subject key, totals, chapters with their
// points by id, and rates for chapters 1001 and 1004 only.
constexpr const char* kProjectAndCatalogue =
    "wait\nadvance 1\nwait\ntap 冲刺卷\nadvance 1\nwait\nsnapshot project-screen.png\ntap 错题巩固\nadvance 1\n"
    "snapshot project-pools.png\ntap @arrow_whrite\nadvance 1\ntap 测验\nwait\nadvance 1\n"
    "open ExerciseViewController\nadvance 1\nwait\ntap 0%\nadvance 1\nsnapshot practice-catalogue.png\ntap 练习\n"
    "wait\nadvance 1\n"
    R"(open SecendViewController {"titleName": "初级会计实务", "subKey": "101", )"
    R"("topData": {"exe_c": 15, "exe_s": 90, "exe_r": 35, "wro_c": 1, "wro_t": 3, "wro_r": 33}, )"
    R"("dataArray": [{"id": 1001, "n": "会计概述", "points": [{"id": 1002, "n": "会计基本假设"}, )"
    R"({"id": 1003, "n": "会计信息质量要求"}]}, {"id": 1004, "n": "资产", "points": [{"id": 1005, "n": "货币资金"}]}, )"
    R"({"id": 1008, "n": "负债"}], "percentArray": [{"k": "101", "points": [{"id": 1001, "exe_r": 75, "wro_r": 50}, )"
    R"({"id": 1004, "exe_r": 25, "wro_r": 0}]}]})"
    "\nadvance 1\nsnapshot point-statistics.png\n";
// The test intro, its first question, the answer sheet used to jump to question 14, then hand-in
// with the alert answered.
constexpr const char* kTimedTest =
    "wait\nadvance 1\ntap 测验\nwait\nswipe left\nadvance 1\nwait\nsnapshot tests-tab.png\ntap 开始考试\nwait\n"
    "advance 1\nsnapshot test-intro.png\ntap 开始\nadvance 1\ntap 会计主体\nadvance 1\nsnapshot test-page.png\n"
    "tap 开始\nadvance 1\nsnapshot answer-sheet.png\ntap 14\nadvance 1\ntap 生产成本\ntap 完成\nadvance 1\n"
    "tap 交卷\nsnapshot hand-in-alert.png\nalert 1\nwait\nadvance 1\nsnapshot test-report.png\n";
// The first snapshot shows the tab badge, taken before any tab is opened; the walk ends on the
// news pager opened by class name.
constexpr const char* kGuides =
    "wait\nadvance 1\nwait\nsnapshot tab-badge.png\ntap 指南\nwait\nadvance 1\nswipe up\nadvance 1\nwait\n"
    "snapshot guides-list.png\nswipe up\nadvance 1\nswipe up\nadvance 1\nwait\nsnapshot guides-more.png\n"
    "tap 经济法基础：增值税计算三步走\nadvance 1\nwait\nsnapshot guide-article.png\ntap @arrow_whrite\nadvance 1\n"
    "open CustSegmentViewController\nadvance 1\nwait\nsnapshot news-pager.png\n";
// From the guest's personal centre to the completion form, then sign-in and recovery as reached
// from inside the app.
constexpr const char* kGuestForms =
    "wait\nadvance 1\ntap 个人\nwait\nsnapshot personal-centre-guest.png\nswipe up\ntap 完善登录资料\nadvance 1\n"
    "snapshot guest-completion.png\ntap 已有帐号登录\nadvance 1\ntap 请输入手机号\ntype 13800138000\n"
    "tap 请输入密码\ntype demo2468\nsnapshot in-app-sign-in.png\ntap 忘记密码\nadvance 1\n"
    "snapshot in-app-recovery.png\n";

class DrawnContrastGuestTest : public DrawnContrastWalk {
protected:
    // Changes the stored record directly rather than through the app's screens.
    void setGuestRecord() {
        // json_set replaces each listed key of the record, or adds it when absent, and the WHERE
        // limits the change to users with a row in devices.
        SampleDatabase(database())
            .run("UPDATE users SET record = json_set(record, '$.bool', '1', '$.city', '310100', '$.city_name', "
                 "'上海', '$.exam', '1', '$.subject', '101', '$.new_msg', 2) WHERE uid IN (SELECT uid FROM devices)");
    }
};

TEST_F(DrawnContrastGuestTest, EveryTextAGuestsScreensDrawReadsOrIsAFixedPairLowestFirst) {
    // The intro pages are closed first, so the first script starts at the chooser.
    closeIntroPages();
    ASSERT_NO_FATAL_FAILURE(walk(kGuestByCity));
    // The record changes after the city pick, so the later scripts see exam "1", subject "101" and
    // city 上海, not the 杭州 picked above.
    setGuestRecord();
    for (const char* script : {kPractice, kProjectAndCatalogue, kTimedTest, kGuides, kGuestForms})
        ASSERT_NO_FATAL_FAILURE(walk(script));
    // Checked once, after every script has been walked.
    holdEveryPair();
}

}  // namespace
