// The question books in the executable's scripted mode against the sample service, in-process, on the
// manual clock, with the demo account: home's book rows open both books on the service's trees, a point's
// practice button opens the practice screen on its questions, and a right answer there shows in the book
// when the user comes back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ScriptedSampleTest.h"
#include "platform/UsingPlatform.h"

namespace {

class ScriptedBooksTest : public ScriptedSampleTest {
protected:
    void SetUp() override {
        closeIntroPages();
        signInToTheDemoAccount();
        runProgram("wait\nadvance 1\ntap 290,300\nadvance 1\n");  // the first home visit's menu closed
    }
    // The header's three counts, as the dump lists them right under the title.
    static bool countsAre(const std::string& dump, const std::string& counts) {
        return dump.find("[Label] 我的错题\n" + counts) != std::string::npos;
    }
};

TEST_F(ScriptedBooksTest, HomeOpensTheWrongQuestionBookAndAPointsButtonPractisesIt) {
    const auto dumps = runProgram(
        "wait\nadvance 1\nswipe up\ntap 我的错题\nadvance 1\nwait\ntap 资产\ndump\n"
        "tap 1005\nwait\nadvance 1\ndump\ntap 管理费用\nadvance 1\ntap @arrow_whrite\nalert 1\nadvance 1\nwait\ndump\n");
    ASSERT_EQ(dumps.size(), 3u);
    const std::string& book = dumps[0];
    EXPECT_TRUE(countsAre(book, "[Label] 5\n[Label] 2\n[Label] 3\n")) << book;
    for (const char* line : {"[Label] 待消灭", "[Label] 会计概述", "[Label] 资产", "[Label] 货币资金", "[Label] 存货",
                             "navigation: 初级会计实务 (ViewController) > 我的错题 (MyWrongQuestVC)"})
        EXPECT_TRUE(has(book, line)) << line << "\n" << book;

    const std::string& practice = dumps[1];
    EXPECT_TRUE(has(practice, "[Label] 货币资金 错题巩固")) << practice;
    EXPECT_TRUE(
        has(practice, "navigation: 初级会计实务 (ViewController) > 我的错题 (MyWrongQuestVC) > (YDCSViewController)"))
        << practice;

    // The right answer moved the question from "待消灭" to "将消灭"; the book reloaded on the way back.
    EXPECT_TRUE(countsAre(dumps[2], "[Label] 4\n[Label] 3\n[Label] 3\n")) << dumps[2];
}

TEST_F(ScriptedBooksTest, HomeOpensFavouritesAndAPointsButtonPractisesItsFavourites) {
    const auto dumps = runProgram(
        "wait\nadvance 1\nswipe up\ntap 我的收藏\nadvance 1\nwait\ntap 资产\ndump\ntap 1007\nwait\nadvance 1\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(has(dumps[0], "[Label] 我的收藏\n[Label] 会计概述\n[Label] 2")) << dumps[0];
    EXPECT_TRUE(has(dumps[0], "[Label] 存货\n[Label] 2\n[Button] 1007")) << dumps[0];
    EXPECT_TRUE(has(dumps[1], "[Label] 存货 收藏练习")) << dumps[1];
    EXPECT_TRUE(has(dumps[1], "[Label] 第1组   1 / 2")) << dumps[1];
}

}  // namespace
