// The notes in the executable's scripted mode against the sample service, in-process, on the manual
// clock, with the demo account: a note written on a practice question is found at the top of "我的笔记",
// opens its question in the note detail pager, is edited there, shows in "全部笔记" above the other
// users' notes, and an error report on the question is stored with its types in the order chosen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sample-service/SampleDatabase.h"
#include "tests/app/ScriptedSampleTest.h"
#include "platform/UsingPlatform.h"

namespace {

class ScriptedNotesTest : public ScriptedSampleTest {
protected:
    void SetUp() override {
        closeIntroPages();
        signInToTheDemoAccount();
        runProgram("wait\nadvance 1\ntap 290,300\nadvance 1\n");  // the first home visit's menu closed
    }
};

TEST_F(ScriptedNotesTest, ANoteWrittenWhilePractisingIsFoundOpenedEditedAndItsQuestionReported) {
    const auto dumps = runProgram(
        "wait\nadvance 1\nswipe up\ntap 我的错题\nadvance 1\nwait\ntap 资产\ntap 1007\nwait\nadvance 1\n"
        "tap 买价\nadvance 1\nwait\nswipe up\nadvance 1\nswipe up\nadvance 1\ntap 添加笔记\nadvance 1\n"
        "type 能抵扣的进项税不计入采购成本\ntap 保存\nwait\nadvance 5\ndump\n"
        "tap @arrow_green\nalert 1\nadvance 1\nwait\ntap @arrow_whrite\nadvance 1\n"
        "tap 我的笔记\nadvance 1\nwait\nadvance 1\ndump\n"
        "tap 能抵扣的进项税不计入采购成本\nwait\nadvance 1\nswipe up\nadvance 1\nswipe up\nadvance 1\n"
        "tap 编辑笔记\nadvance 1\ntype ，小规模纳税人计入成本\ntap 保存\nwait\nadvance 5\ndump\n"
        "tap 查看全部笔记\nwait\nadvance 1\ndump\ntap @arrow_whrite\nadvance 1\n"
        "tap 错题举报\nadvance 1\ntap 解析有误\ntap 答案有误\ntype 选项D的表述不完整\ntap 提交\nwait\nadvance 1\ndump\n");
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_TRUE(has(dumps[0], "[Button] 编辑笔记")) << dumps[0];
    EXPECT_TRUE(has(dumps[0], "[Label] 能抵扣的进项税不计入采购成本")) << dumps[0];

    const std::string& mine = dumps[1];
    EXPECT_NE(mine.find("[Label] 共3条笔记\n[Label] 1\n[Label] 资产、存货\n[Label] 能抵扣的进项税不计入采购成本\n"),
              std::string::npos)
        << mine;
    EXPECT_TRUE(has(mine, "navigation: 初级会计实务 (ViewController) > 我的笔记 (MyNotesVC)")) << mine;

    EXPECT_TRUE(has(dumps[2], "[Label] 能抵扣的进项税不计入采购成本，小规模纳税人计入成本")) << dumps[2];
    EXPECT_TRUE(has(dumps[2], "navigation: 初级会计实务 (ViewController) > 我的笔记 (MyNotesVC) > (NotesDetailVC)"))
        << dumps[2];
    EXPECT_NE(dumps[3].find("[Label]    我的笔记\n"), std::string::npos) << dumps[3];
    EXPECT_TRUE(has(dumps[3], "[Label]    其他笔记 (1)")) << dumps[3];
    EXPECT_TRUE(has(dumps[4], "banner: success 提交成功,感谢您的反馈")) << dumps[4];

    const auto reports = SampleDatabase(database()).query("SELECT content, types FROM practice_corrections");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(*reports[0][0], "选项D的表述不完整");
    EXPECT_EQ(*reports[0][1], "3,2");
}

}  // namespace
