// The point statistics screen, opened by name with its inputs, against the fixture service: ring sizes on
// a narrow and a wider screen, the rows' rates or " -- ", a row opening the knowledge-point page, "练习"
// starting a practice, and leaving with confirmation. And the project cover tile, built once.

#include <gtest/gtest.h>

#include "catalogue/BookView.h"
#include "catalogue/CatalogueScreens.h"
#include "catalogue/DetailViewController.h"
#include "catalogue/PointRateCell.h"
#include "catalogue/SecendViewController.h"
#include "tests/support/ui/StandInScreen.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "practice/ExerciseStarter.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// The screen's inputs: exe_r is a numeric string and wro_r blank, so the rings read 0.35 and 0;
// chapter "1004 " carries a trailing space and no sub-points, and "1008" has neither sub-points
// nor an entry in subject 101.
const char* kInputs = R"({"titleName": "初级会计实务",
    "topData": {"exe_c": 40, "exe_s": 120, "exe_r": "35", "wro_c": 2, "wro_t": 6, "wro_r": ""},
    "dataArray": [{"id": "1001", "n": "会计概述", "points": [{"id": "1002", "n": "会计基本假设"}]},
                  {"id": "1004 ", "n": "资产"},
                  {"id": "1008", "n": "负债"}],
    "percentArray": [{"k": "101", "points": [{"id": "1001", "exe_r": 75, "wro_r": 50,
                                              "points": [{"id": "1002", "exe_r": 80, "wro_r": 100}]},
                                             {"id": "1004", "exe_r": 25, "wro_r": 0}]}],
    "subKey": "101"})";

class SecendViewControllerTest : public CoreScreenTest {
protected:
    // Registers the catalogue screens, then a StandInScreen under the exercise starter's screen
    // name, so starting a practice pushes a screen the test can recognise.
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerCatalogueScreens();
        ScreenRegistry::shared().registerScreen(ExerciseStarter::kScreenName, [](const Value& inputs) {
            return std::make_shared<StandInScreen>(ExerciseStarter::kScreenName, inputs);
        });
    }
    // Opens the statistics screen by name through the registry; the ring test sets the screen size
    // before each call, and settle lets the pushed screen lay out before anything is read.
    void open() {
        showInTabBar();
        screen = std::dynamic_pointer_cast<SecendViewController>(
            ScreenRegistry::shared().makeScreen(SecendViewController::kScreenName, Value::fromJson(kInputs)));
        ASSERT_TRUE(screen);
        push(screen);
        settle();
    }
    // Reads the label with the given tag from a row's cell (23 holds the practised rate, 33 the
    // wrong rate); a missing cell or label gives "(no label)", so the comparison fails instead of
    // the test crashing.
    std::string rowText(int row, int tag) {
        auto cell = screen->tableView()->cellForRow(IndexPath::forRow(row, 0));
        auto label = cell ? std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(tag)) : nullptr;
        return label ? label->text() : "(no label)";
    }

    std::shared_ptr<SecendViewController> screen;
};

TEST_F(SecendViewControllerTest, RingsAreSizedForTheScreen) {
    struct Case {
        Size screenSize;
        Rect left;
        Rect right;
    };
    // Each ring's y and size match PointStatisticsModel::ring for narrow (55, 50) and wide (40,
    // 70) screens, and the left ring stays at x 95 on both.
    for (const Case& c : {Case{Size{320, 568}, Rect(95, 55, 50, 50), Rect(255, 55, 50, 50)},
                          Case{Size{375, 667}, Rect(95, 40, 70, 70), Rect(282.5, 40, 70, 70)}}) {
        SCOPED_TRACE(c.screenSize.width);
        Screen::main().setSize(c.screenSize);
        open();
        // iphone4 is true only for the 320-wide screen.
        EXPECT_EQ(screen->iphone4(), c.screenSize.width == 320);
        EXPECT_EQ(screen->practiceRing()->frame(), c.left);
        EXPECT_EQ(screen->wrongRing()->frame(), c.right);
        EXPECT_DOUBLE_EQ(screen->practiceRing()->progress(), 0.35);
        EXPECT_EQ(screen->wrongRing()->progress(), 0) << "a blank rate";
        EXPECT_TRUE(driver.shows("35%"));
        EXPECT_TRUE(driver.shows("已练题40\n建议练题120"));
        // The header shows wro_c 2 here, where the model test's blank wro_c gave 0.
        EXPECT_TRUE(driver.shows("巩固2\n错题总数6"));
        EXPECT_EQ(driver.navigationTitles().back(), "初级会计实务");
    }
}

TEST_F(SecendViewControllerTest, RowsShowTheirRatesOrDashesAndOpenTheirPoints) {
    open();
    ASSERT_EQ(screen->tableView()->numberOfRows(0), 3);
    EXPECT_EQ(rowText(0, 23), "75");
    EXPECT_EQ(rowText(0, 33), "50");
    EXPECT_EQ(rowText(1, 23), "25") << "an id with a trailing space still finds its rates";
    EXPECT_EQ(rowText(2, 23), " -- ");
    EXPECT_EQ(rowText(2, 33), " -- ");
    // A chapter without sub-points shows no disclosure accessory.
    EXPECT_EQ(screen->tableView()->cellForRow(IndexPath::forRow(1, 0))->accessoryType(),
              TableViewCellAccessoryType::None);

    // Tapping a chapter without sub-points leaves this screen on top.
    ASSERT_TRUE(driver.tap("负债"));
    driver.advance(1);
    EXPECT_EQ(navigation->topViewController(), screen) << "no points below: nothing opens";

    // A chapter with sub-points pushes the knowledge-point page, given those sub-points and the
    // chapter's own entry from subject 101 (exe_r 75).
    ASSERT_TRUE(driver.tap("会计概述"));
    driver.advance(1);
    auto page = std::dynamic_pointer_cast<DetailViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->model().inputs().dataArray[0]["n"], Value("会计基本假设"));
    EXPECT_EQ(page->model().inputs().needotherData["exe_r"], Value(75));
}

TEST_F(SecendViewControllerTest, PractiseStartsAndLeavingAsksFirst) {
    // The reply is set before opening, so the request sent by the practice button is answered with
    // a suite holding one question.
    service.reply("create_exercise_suit",
                  FixtureReply::ok(Value::fromJson(
                      R"({"suitdata": {"id": 3, "groups": [{"infos": [{"questions": [{"qid": 1}]}]}]}})")));
    open();
    ASSERT_TRUE(driver.tap("巩固"));
    settle();
    EXPECT_EQ(service.requestCount("create_exercise_suit"), 0u) << "巩固 does nothing";
    ASSERT_TRUE(driver.tap("练习"));
    settle();
    const auto request = service.lastRequest("create_exercise_suit");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("exercises_type"), "zxlx");
    EXPECT_EQ(request->field("exercises_option"), "[0]");
    driver.advance(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<StandInScreen>(navigation->topViewController()));
    // Pops back to the statistics screen without animation before leaving it.
    navigation->popViewController(false);
    driver.advance(1);

    // The back arrow first asks "是否返回"; answering with button 1 leaves, and the navigation stack
    // ends with its root alone.
    ASSERT_TRUE(driver.tapImage("arrow_whrite"));
    ASSERT_TRUE(driver.topAlert());
    EXPECT_EQ(driver.topAlert()->message, "是否返回");
    ASSERT_TRUE(driver.answerAlert(1));
    driver.advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "back to the root";
}

TEST_F(SecendViewControllerTest, TheCoverTileIsBuiltOnce) {
    const Value project = Value::fromJson(
        R"({"title": "2027 冲刺卷", "stitle": "冲刺卷", "description": "五套卷", "list_num": 5, "qb_num": 500})");
    // Given only an origin, the tile takes an 80 × 110 size; calling setUpView again must add no
    // second set of subviews.
    auto tile = BookView::initWithFrame(Point{10, 20}, project);
    EXPECT_EQ(tile->frame(), Rect(10, 20, 80, 110));
    const std::size_t parts = tile->subviews().size();
    tile->setUpView();
    EXPECT_EQ(tile->subviews().size(), parts);

    // With style 1 the tile reports both set-ups finished, and repeating setUpDetailView adds
    // nothing either.
    auto detailed = BookView::initWithFrame(Rect(0, 0, 300, 110), project, 1);
    EXPECT_TRUE(detailed->endLoadSetUpView());
    EXPECT_TRUE(detailed->endLoadSetUpDetailView());
    const std::size_t detailedParts = detailed->subviews().size();
    detailed->setUpDetailView();
    EXPECT_EQ(detailed->subviews().size(), detailedParts);
    // list_num 5 must show as "5套" in one of the tile's labels.
    bool counts = false;
    for (const auto& view : detailed->subviews())
        if (auto label = std::dynamic_pointer_cast<Label>(view)) counts = counts || label->text() == "5套";
    EXPECT_TRUE(counts);
}

}  // namespace
