// The knowledge-point page as home opens it: nested pages carry their own statistics, a point without
// figures shows "0%", a point without sub-points "无下级考点", and nothing to consolidate leaves
// "错题巩固" inert.

#include "tests/home/HomeScreenTest.h"

#include "catalogue/DetailCell.h"
#include "catalogue/DetailViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/UsingPlatform.h"

class KnowledgePointPageTest : public HomeScreenTest {
protected:
    std::shared_ptr<DetailViewController> openChapter() {
        showHome();
        EXPECT_TRUE(driver.tap("会计概述"));
        advance(1);
        return std::dynamic_pointer_cast<DetailViewController>(navigation->topViewController());
    }
    std::shared_ptr<DetailViewController> openRow(const std::string& name) {
        EXPECT_TRUE(driver.tap(name));
        advance(1);
        return std::dynamic_pointer_cast<DetailViewController>(navigation->topViewController());
    }
    std::shared_ptr<Button> consolidate() {
        for (const auto& view : driver.findAll("错题巩固")) {
            for (auto up = view; up; up = up->superview()) {
                if (auto button = std::dynamic_pointer_cast<Button>(up)) return button;
            }
        }
        return nullptr;
    }
};

TEST_F(KnowledgePointPageTest, ChapterPageShowsItsFiguresAndSubPointRows) {
    auto page = openChapter();
    ASSERT_TRUE(page);
    for (const char* text : {"会计概述", "50%", "练习进度", "开始练习", "下级考点", "会计要素", "会计等式"}) {
        EXPECT_TRUE(driver.shows(text)) << text;
    }
    EXPECT_EQ(page->model().practiseDetail()[1], "40");
    EXPECT_EQ(page->model().wrongDetail()[1], "3");
    ASSERT_TRUE(consolidate());
    EXPECT_TRUE(consolidate()->isEnabled());
    // The sub-point row with figures: 9 practised at a 70% rate and an 80% wrong rate, both in the top band.
    auto row = std::dynamic_pointer_cast<DetailCell>(page->tableView()->cellForRow(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->statisticsLabel()->attributedText()->text(), "练题量 : 9        错题巩固 : 80%");
    EXPECT_EQ(row->statisticsLabel()->attributedText()->attributesAt(6).foregroundColor,
              AppUtils::callColorFromHexRGB("999999"));
}

TEST_F(KnowledgePointPageTest, NestedPagesCarryTheirOwnStatistics) {
    ASSERT_TRUE(openChapter());
    auto nested = openRow("会计要素");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->model().inputs().fatherPercent, 25);
    EXPECT_TRUE(driver.shows("25%"));
    EXPECT_TRUE(driver.shows("无下级考点"));
    EXPECT_EQ(nested->tableView()->numberOfRows(0), 0);
    // Nothing pending: the drill is inert and sends nothing.
    ASSERT_TRUE(consolidate());
    EXPECT_FALSE(consolidate()->isEnabled());
    driver.tap("错题巩固");
    settle();
    EXPECT_EQ(service.requestCount("create_exercise_suit"), 0u);

    navigation->popViewController(false);
    advance(1);
    auto bare = openRow("会计等式");  // no statistics entry
    ASSERT_TRUE(bare);
    EXPECT_TRUE(driver.shows("0%"));
    EXPECT_TRUE(driver.shows("下级考点"));
}
