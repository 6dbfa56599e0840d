// The shell's choices in the executable's scripted mode against the sample service, in-process, on the
// manual clock, with the demo account: switching exam and subject from the side menu home's first visit
// opens (its arrows step to another exam, a subject there is chosen) and from the personal centre's exam
// chooser, home's title and chapters following each change; and the about and recommend screens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ScriptedSampleTest.h"
#include "platform/UsingPlatform.h"

namespace {

class ScriptedShellTest : public ScriptedSampleTest {
protected:
    void SetUp() override {
        closeIntroPages();
        signInToTheDemoAccount();
    }
};

TEST_F(ScriptedShellTest, TheMenuAndTheChooserSwitchSubjectAndHomeFollows) {
    const auto menu =
        runProgram("wait\nadvance 1\ntap @arrow_r\nwait\ndump\ntap 财务管理\nwait\nadvance 1\nwait\ndump\n");
    ASSERT_EQ(menu.size(), 2u);
    for (const char* line : {"[Label] 中级会计职称", "[Label] 中级会计实务", "[Label] 财务管理", "[Label] 经济法"})
        EXPECT_TRUE(has(menu[0], line)) << line << "\n" << menu[0];
    EXPECT_FALSE(has(menu[0], "[Label] 初级会计实务")) << menu[0];
    for (const char* line : {"[Label] 财务管理基础", "navigation: 财务管理 (ViewController)"})
        EXPECT_TRUE(has(menu[1], line)) << line << "\n" << menu[1];
    EXPECT_FALSE(has(menu[1], "[Label] 会计概述")) << menu[1];

    const auto chooser = runProgram(
        "wait\nadvance 1\ntap 个人\nwait\nswipe up\ntap 报考学科\nadvance 1\ndump\ntap 初级会计职称\nwait\nadvance 1\ntap 练习\nwait\n"
        "advance 1\nwait\ndump\n");
    ASSERT_EQ(chooser.size(), 2u);
    for (const char* line : {"[Label] 初级会计职称", "[Label] 中级会计职称", "[Label] 注册会计师 (即将推出)",
                             "navigation: 个人中心 (tempPersonalViewController) > 修改报考学科 (ModifyExerciseVC)"})
        EXPECT_TRUE(has(chooser[0], line)) << line << "\n" << chooser[0];
    for (const char* line : {"[Label] 会计概述", "navigation: 初级会计实务 (ViewController)"})
        EXPECT_TRUE(has(chooser[1], line)) << line << "\n" << chooser[1];
}

TEST_F(ScriptedShellTest, ThePersonalCentreOpensTheAboutAndRecommendScreens) {
    runProgram("wait\nadvance 1\ntap 290,300\nadvance 1\n");  // the first home visit's menu closed
    const auto dumps =
        runProgram("wait\nadvance 1\ntap 个人\nwait\nswipe up\ntap 关于我们\nwait\nadvance 1\ndump\ntap @arrow_whrite\n"
                   "advance 1\nswipe up\ntap 推荐给朋友\nwait\nadvance 1\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    for (const char* line : {"[Label] Quillora", "[Label] 合作机构", "[Label] 当前版本", "[Label] 给我们评分",
                             "navigation: 个人中心 (tempPersonalViewController) > 关于我们 (AboutViewController)"})
        EXPECT_TRUE(has(dumps[0], line)) << line << "\n" << dumps[0];
    for (const char* line : {"[Label] 腾讯微博", "[Label] 新浪", "[Label] 邮件", "[Label] 扫一扫，下载 Quillora",
                             "navigation: 个人中心 (tempPersonalViewController) > 推荐给朋友 (ShareViewController)"})
        EXPECT_TRUE(has(dumps[1], line)) << line << "\n" << dumps[1];
}

}  // namespace
