// The practice catalogue against the fixture service, on the manual clock: the structure and statistics
// asked for at each appearance, drilling down and up the knowledge points with their percentages, the
// wrong-question tree (a late structure starting it again), the three starts, and the pages in step with
// the segment.

#include <gtest/gtest.h>

#include "catalogue/CataloguePointCell.h"
#include "catalogue/CatalogueScreens.h"
#include "catalogue/ExerciseViewController.h"
#include "core/ColorConfig.h"
#include "tests/support/ui/StandInScreen.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "practice/ExerciseStarter.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

using Page = ExerciseCatalogueModel::Page;

// The same tree as in the model test, but with only subject S1.
const char* kExams = R"([{"k": "E1", "subjects": [{"k": "S1", "points": [
    {"id": 1, "n": "会计概述", "points": [
        {"id": 11, "n": "会计基本假设", "points": [{"id": 111, "n": "会计主体"}]},
        {"id": 12, "n": "会计信息质量要求"}]},
    {"id": 2, "n": "资产"}]}]}])";
const char* kSituation = R"({"subjects": [{"k": "S1", "points": [
    {"id": 1, "tot_r": 35, "points": [{"id": 11, "tot_r": 50, "points": [{"id": 111, "tot_r": 80}]},
                                      {"id": 12, "tot_r": 10}]},
    {"id": 2, "tot_r": 0}]}]})";
// The descriptions here are texts that the tests later look for on screen.
const char* kStructure = R"({"pglx": {"desc": "每个考点抽一道题。", "btn_text_enable": "开始评估"},
    "ctgg": {"has_ct": true, "no_ct_desc": "做错过的考点", "points": [
        {"id": 1, "name": "会计概述", "wro_r": 50, "points": [{"id": 11, "name": "会计基本假设", "wro_r": 0}]},
        {"id": 2, "name": "资产", "wro_r": 20}]}})";
// A suite holding one question, so that a start goes on to push the practice screen.
const char* kSuite = R"({"suitdata": {"id": 9, "groups": [{"infos": [{"questions": [{"qid": 1}]}]}]}})";

class ExerciseViewControllerTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerCatalogueScreens();
        ScreenRegistry::shared().registerScreen(ExerciseStarter::kScreenName, [](const Value& inputs) {
            return std::make_shared<StandInScreen>(ExerciseStarter::kScreenName, inputs);
        });
        RecordStore::shared().set(RecordStore::kMainInfo,
                                  Value::dictionary({{"exam_structure", Value::fromJson(kExams)}}));
        RecordStore::shared().set(RecordStore::kUserInfo, Value::dictionary({{"exam", "E1"}, {"subject", "S1"}}));
        service.reply("get_exercise_structure", FixtureReply::ok(Value::fromJson(kStructure)));
        service.reply("get_situation", FixtureReply::ok(Value::fromJson(kSituation)));
        service.reply("create_exercise_suit", FixtureReply::ok(Value::fromJson(kSuite)));
    }

    // Shows the tab bar, makes the screen through the registry and pushes it. Settling lets the
    // appearance send and answer its structure and statistics requests.
    void open() {
        showInTabBar();
        navigation->navigationBar()->setTranslucent(false);
        screen = std::dynamic_pointer_cast<ExerciseViewController>(
            ScreenRegistry::shared().makeScreen(ExerciseViewController::kScreenName));
        ASSERT_TRUE(screen);
        push(screen);
        settle();
    }
    // The visible names of a page's point rows and their figures, "返回上级" as itself.
    std::vector<std::string> rows(Page page) {
        std::vector<std::string> texts;
        auto table = screen->table(page);
        for (int row = 0; row < table->numberOfRows(0); ++row) {
            auto cell = table->cellForRow(IndexPath::forRow(row, 0));
            if (auto point = std::dynamic_pointer_cast<CataloguePointCell>(cell)) {
                for (const auto& view : point->contentView()->subviews())
                    if (auto label = std::dynamic_pointer_cast<Label>(view); label && label != point->figureLabel())
                        texts.push_back(label->text() + " " + point->figureLabel()->text());
            } else if (row == 1 && screen->model().rowKind(page, 1) == ExerciseCatalogueModel::RowKind::Up) {
                texts.emplace_back("返回上级");
            }
        }
        return texts;
    }
    // Taps a point row outside its start button: it drills.
    void drill(Page page, int row) {
        auto cell =
            std::dynamic_pointer_cast<CataloguePointCell>(screen->table(page)->cellForRow(IndexPath::forRow(row, 0)));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver.tapView(cell->figureLabel()));
        RunLoop::main().runPending();
    }
    // Sets the segmented control and also calls the screen's segment handler, then advances the
    // manual clock so the page change can run.
    void showPage(int index) {
        screen->segment()->setSelectedSegmentIndex(index);
        screen->selectedSegment(index);
        driver.advance(1);
    }

    std::shared_ptr<ExerciseViewController> screen;
};

// Each appearance asks once for the structure and once for the statistics.
TEST_F(ExerciseViewControllerTest, DrillingDownAndUpShowsEachLevelsPercentages) {
    open();
    EXPECT_EQ(service.requestCount("get_exercise_structure"), 1u);
    EXPECT_EQ(service.requestCount("get_situation"), 1u);
    using Rows = std::vector<std::string>;
    EXPECT_EQ(rows(Page::Points), (Rows{"会计概述 35%", "资产 0%"}));
    const auto arrowOf = [&](int row) {
        return std::dynamic_pointer_cast<CataloguePointCell>(
                   screen->table(Page::Points)->cellForRow(IndexPath::forRow(row, 0)))
            ->arrow();
    };
    // Row 1's arrow shows because 会计概述 has sub-points.
    EXPECT_FALSE(arrowOf(1)->isHidden());
    EXPECT_TRUE(arrowOf(2)->isHidden()) << "资产 has no points below it";

    drill(Page::Points, 1);
    EXPECT_EQ(rows(Page::Points), (Rows{"返回上级", "会计基本假设 50%", "会计信息质量要求 10%"}));
    EXPECT_TRUE(screen->model().rightAnimation());
    drill(Page::Points, 2);
    EXPECT_EQ(rows(Page::Points), (Rows{"返回上级", "会计主体 80%"}));
    ASSERT_TRUE(driver.tap("返回上级"));
    EXPECT_EQ(rows(Page::Points), (Rows{"返回上级", "会计基本假设 50%", "会计信息质量要求 10%"}));
    EXPECT_TRUE(screen->model().leftAnimation());
    EXPECT_FALSE(screen->model().rightAnimation());
    // The cell is taken right after going up, so advancing the clock shows its slide-in ending at
    // x 0.
    auto cell =
        std::dynamic_pointer_cast<CataloguePointCell>(screen->table(Page::Points)->cellForRow(IndexPath::forRow(2, 0)));
    driver.advance(1);
    EXPECT_EQ(cell->contentView()->frame().x(), 0) << "slid in";
    ASSERT_TRUE(driver.tap("返回上级"));
    EXPECT_EQ(rows(Page::Points), (Rows{"会计概述 35%", "资产 0%"}));

    // A point without points below: its row drills nowhere, its name starts its practice.
    drill(Page::Points, 2);
    EXPECT_EQ(rows(Page::Points), (Rows{"会计概述 35%", "资产 0%"}));
    EXPECT_EQ(service.requestCount("create_exercise_suit"), 0u);
    ASSERT_TRUE(driver.tap("资产"));
    settle();
    const auto request = service.lastRequest("create_exercise_suit");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("exercises_type"), "zxlx");
    EXPECT_EQ(request->field("exercises_option"), "[2]");
    driver.advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<StandInScreen>(navigation->topViewController()));

    // Coming back starts at the top again, with both asked for afresh.
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(service.requestCount("get_exercise_structure"), 2u);
    EXPECT_FALSE(screen->model().leftAnimation());
    EXPECT_FALSE(screen->model().rightAnimation());
}

TEST_F(ExerciseViewControllerTest, TheWrongQuestionPageDrillsAndALateStructureStartsItAgain) {
    // A statistics request that loses its connection raises no banner, and the wrong page still
    // builds from the structure alone.
    service.reply("get_situation", FixtureReply::dropConnection());
    open();
    EXPECT_TRUE(bannerTitles().empty()) << "the statistics fail silently";
    showPage(1);
    EXPECT_EQ(screen->currenIndex(), 1);
    EXPECT_TRUE(driver.shows("做错过的考点"));
    // The wrong page shows its figures without the "%" that the points page adds.
    EXPECT_EQ(rows(Page::Wrong), (std::vector<std::string>{"会计概述 50", "资产 20"}));
    drill(Page::Wrong, 1);
    EXPECT_EQ(rows(Page::Wrong), (std::vector<std::string>{"返回上级", "会计基本假设 0"}));
    ASSERT_TRUE(driver.tap("会计基本假设"));
    settle();
    EXPECT_EQ(service.lastRequest("create_exercise_suit")->field("exercises_type"), "ctgg");
    EXPECT_EQ(service.lastRequest("create_exercise_suit")->field("exercises_option"), "[11]");
    driver.advance(1);
    navigation->popViewController(false);
    settle();

    // Down again, then a structure arrives with one point only: the page is at its top, nothing to go up to.
    showPage(1);
    drill(Page::Wrong, 1);
    // Goes down a level, then reloads with a one-point tree: the page returns to its top level,
    // and no 返回上级 row stays.
    service.reply("get_exercise_structure",
                  FixtureReply::ok(Value::fromJson(R"({"ctgg": {"has_ct": true, "no_ct_desc": "",
                      "points": [{"id": 5, "name": "负债", "wro_r": 10}]}})")));
    screen->loadData();
    settle();
    EXPECT_EQ(rows(Page::Wrong), (std::vector<std::string>{"负债 10"}));
    EXPECT_FALSE(driver.shows("返回上级"));

    // Nothing wrong: only the description; a lost structure says so.
    service.reply("get_exercise_structure",
                  FixtureReply::ok(Value::fromJson(R"({"ctgg": {"has_ct": false, "no_ct_desc": "还没有错题"}})")));
    screen->loadData();
    settle();
    EXPECT_EQ(screen->table(Page::Wrong)->numberOfRows(0), 1);
    EXPECT_TRUE(driver.shows("还没有错题"));
    // A structure request that loses its connection raises the network banner, unlike the
    // statistics request and a refusal.
    service.reply("get_exercise_structure", FixtureReply::dropConnection());
    screen->loadData();
    settle();
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"似乎已断开与互联网的连接"}));
}

TEST_F(ExerciseViewControllerTest, TheAssessmentStartsFromItsButtonAndThePagesFollowTheSegment) {
    // A refused structure raises no banner and leaves the assessment page without its start
    // button.
    service.reply("get_exercise_structure", FixtureReply::refusal("稍后再试"));
    open();
    EXPECT_FALSE(screen->pglxBtn()) << "no start button before a structure arrived";
    EXPECT_TRUE(bannerTitles().empty()) << "a refused structure is silent";

    service.reply("get_exercise_structure", FixtureReply::ok(Value::fromJson(kStructure)));
    screen->loadData();
    settle();
    // Two left swipes move from page 0 to page 2, the assessment, and the segment follows the
    // swipes.
    ASSERT_TRUE(driver.swipe(screen->rootScrollView(), SwipeDirection::Left));
    driver.advance(1);
    ASSERT_TRUE(driver.swipe(screen->rootScrollView(), SwipeDirection::Left));
    driver.advance(1);
    EXPECT_EQ(screen->segment()->selectedSegmentIndex(), 2);
    EXPECT_TRUE(driver.shows("每个考点抽一道题。"));
    ASSERT_TRUE(screen->pglxBtn());
    ASSERT_TRUE(driver.tap("开始评估"));
    settle();
    const auto request = service.lastRequest("create_exercise_suit");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("exercises_type"), "pglx");
    EXPECT_FALSE(request->has("exercises_option"));
    driver.advance(1);
    auto practice = std::dynamic_pointer_cast<StandInScreen>(navigation->topViewController());
    ASSERT_TRUE(practice);
    // The practice screen is pushed with the bottom bar hidden.
    EXPECT_TRUE(practice->hidesBottomBarWhenPushed());

    // A suite reply with an empty suitdata makes the assessment start show 暂无数据 and not push a
    // screen.
    service.reply("create_exercise_suit", FixtureReply::ok(Value::fromJson(R"({"suitdata": {}})")));
    navigation->popViewController(false);
    settle();
    screen->pglxBtnAction();
    settle();
    EXPECT_EQ(bannerTitles().back(), "暂无数据");
}

}  // namespace
