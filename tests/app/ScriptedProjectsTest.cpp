// The scripted mode against the sample service: home's "冲刺卷" opens the project screen with its
// suites, a suite opens the practice screen, and the practice catalogue, the point statistics and the test
// category list, which no screen opens, come up by name with `open`.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/app/ScriptedSampleTest.h"
#include "platform/UsingPlatform.h"

namespace {

// The `open` line for the statistics screen, with its data as one JSON argument after the
// controller's name. Point 1001 (会计概述) has an exe_r of 75 in percentArray, under the same key as
// subKey, while 负债 (1008) has no entry there; the test below expects both a 75 and a " -- " label.
constexpr const char* kStatistics =
    R"(open SecendViewController {"titleName": "初级会计实务", "subKey": "101",)"
    R"( "topData": {"exe_c": 15, "exe_s": 90, "exe_r": 35, "wro_c": 1, "wro_t": 3, "wro_r": 33},)"
    R"( "dataArray": [{"id": 1001, "n": "会计概述", "points": [{"id": 1002, "n": "会计基本假设"}]},)"
    R"( {"id": 1008, "n": "负债"}],)"
    R"( "percentArray": [{"k": "101", "points": [{"id": 1001, "exe_r": 75, "wro_r": 50}]}]})";

// Adds nothing to the shared fixture. gtest builds a new fixture for each test, so every test
// below first makes its own guest with becomeAGuest.
class ScriptedProjectsTest : public ScriptedSampleTest {};

TEST_F(ScriptedProjectsTest, HomesProjectOpensItsSuitesAndASuiteItsPractice) {
    becomeAGuest();
    // Two dumps: the project screen, then the screen that tapping its first suite opens.
    const std::vector<std::string> dumps = runProgram(
        "wait\nadvance 1\nwait\ntap 冲刺卷\nadvance 1\nwait\ndump\ntap 2027 冲刺卷（一）\nwait\nadvance 1\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    const std::string& project = dumps[0];
    for (const char* line :
         {"[Label] 2027 初级会计实务冲刺卷", "[Label] 0 道", "[Label] 有效期 :", "[SegmentedControl] 套卷练习",
          "[Label] 2027 冲刺卷（一）", "[Label] 0%", "[Label] 2027 冲刺卷（二）", "[Label] --"})
        EXPECT_TRUE(has(project, line)) << line << "\n" << project;
    // The trailing newline makes SuitTestVC the last step of the navigation path, so nothing has
    // been pushed over the project yet.
    EXPECT_NE(project.find("> (SuitTestVC)\n"), std::string::npos) << project;
    EXPECT_NE(dumps[1].find("> (SuitTestVC) > (YDCSViewController)\n"), std::string::npos) << dumps[1];
}

TEST_F(ScriptedProjectsTest, ADragDownOnAProjectWithTwoSuitesIsTheTablesAndOpensNothing) {
    becomeAGuest();
    // A drag nothing took would end the run with an error; one starting on a suite row never starts it.
    const std::vector<std::string> dumps =
        runProgram("wait\nadvance 1\nwait\ntap 冲刺卷\nadvance 1\nwait\ndump\ndrag 2027 冲刺卷（一） 0 120\nadvance 1\n"
                   "drag 2027 冲刺卷（一） 0 -150\nadvance 1\nwait\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    // The whole dumps are compared, navigation line included, so the table must have ended where
    // it started and neither drag may have pushed a suite.
    EXPECT_EQ(dumps[1], dumps[0]) << "the table bounced back to where it was";
    EXPECT_NE(dumps[1].find("> (SuitTestVC)\n"), std::string::npos) << dumps[1];
}

TEST_F(ScriptedProjectsTest, TheCatalogueAndTheStatisticsOpenByName) {
    becomeAGuest();
    const std::vector<std::string> catalogues =
        runProgram("wait\nadvance 1\nwait\nopen ExerciseViewController\nadvance 1\nwait\ndump\n");
    ASSERT_EQ(catalogues.size(), 1u);
    const std::string& catalogue = catalogues[0];
    for (const char* line : {"[SegmentedControl] 专项练习", "[Label] 会计概述", "[Label] 0%", "[Label] 资产"})
        EXPECT_TRUE(has(catalogue, line)) << line << "\n" << catalogue;
    // ExerciseViewController, opened by name, ends the navigation path under the 练习 title.
    EXPECT_NE(catalogue.find("> 练习 (ExerciseViewController)\n"), std::string::npos) << catalogue;

    // kStatistics ends without a newline, so one is added before the next command.
    const std::vector<std::string> statisticsDumps =
        runProgram(std::string("wait\nadvance 1\nwait\n") + kStatistics + "\nadvance 1\ndump\n");
    ASSERT_EQ(statisticsDumps.size(), 1u);
    const std::string& statistics = statisticsDumps[0];
    for (const char* line : {"[Label] 会计概述", "[Label] 75", "[Label] 负债", "[Label]  -- "})
        EXPECT_TRUE(has(statistics, line)) << line << "\n" << statistics;
    EXPECT_NE(statistics.find("> 初级会计实务 (SecendViewController)\n"), std::string::npos) << statistics;
}

TEST_F(ScriptedProjectsTest, TheCategoryListOpensByNameAndATapStartsThatCategorysTimedTest) {
    becomeAGuest();
    // The argument lists two chapters with their keys; tapping the second must start that
    // chapter's test.
    const std::vector<std::string> dumps =
        runProgram("wait\nadvance 1\nwait\n"
                   R"(open TestDetailViewController {"title": "章节测试", "dataArray": [)"
                   R"({"n": "第一章 会计概述", "key": "zjcs_1001"}, {"n": "第二章 资产", "key": "zjcs_1004"}]})"
                   "\nadvance 1\ndump\ntap 第二章 资产\nwait\nadvance 1\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    for (const char* line : {"[Label] 第一章 会计概述", "[Label] 第二章 资产"})
        EXPECT_TRUE(has(dumps[0], line)) << line << "\n" << dumps[0];
    EXPECT_NE(dumps[0].find("> 章节测试 (TestDetailViewController)\n"), std::string::npos) << dumps[0];
    // The newest row in test_suits, checked next, must carry the tapped chapter's title, which
    // tells a tap on the second row from one on the first.
    EXPECT_NE(dumps[1].find("(TestDetailViewController) > (YDStartTestVC)\n"), std::string::npos) << dumps[1];
    // The service made the tapped chapter's test, not the first one's.
    EXPECT_EQ(SampleDatabase(database()).queryValue("SELECT title FROM test_suits ORDER BY rowid DESC LIMIT 1"),
              std::optional<std::string>("第二章 资产 章节测试"));
}

}  // namespace
