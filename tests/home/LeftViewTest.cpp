/*
 * Two fixtures check the slide-in subject menu. The first seeds a two-exam subject list, opens the
 * menu through AppUtils::showLeftView and checks which exam it shows and its frames. It also
 * checks that closing by the dimmed strip and reopening reuses the same menu with the new exam.
 * The second runs against the fixture service with stored records: cyclic exam stepping and the
 * highlight, what a chosen subject saves and clears, refused or failed updates, the empty list,
 * and closing by a pan.
 */
#include "home/LeftView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/home/ShellScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

class LeftViewTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        // Subjects are set before showWindow, so the menu built later reads them.
        utils.setSubjectsArray(Value::array({
            exam("1", "公务员", {"行测", "申论"}),
            exam("2", "教师资格", {"综合素质", "教育知识", "学科知识"}),
        }));
        showWindow();
    }
    // Subject keys are the exam key, a 0 and a 1-based number, so exam 2's subjects are 201, 202
    // and 203.
    static Value exam(const std::string& key, const std::string& name, std::initializer_list<const char*> subjects) {
        Value list = Value::array();
        int number = 1;
        for (const char* subject : subjects) {
            list.append(Value::dictionary({{"k", key + "0" + std::to_string(number++)}, {"n", subject}}));
        }
        return Value::dictionary({{"k", key}, {"n", name}, {"status", true}, {"subjects", list}});
    }
};

TEST_F(LeftViewTest, ShowsTheSubjectsOfTheStoredUsersExamAndSlidesIn) {
    // The exam is given as the number 2 and the subject as text; the menu still shows exam 2's
    // title and its three subjects.
    AppUtils::setConfigure("userInfo", Value::dictionary({{"exam", 2}, {"subject", "201"}}));
    AppUtils::showLeftView();
    RunLoop::main().runPending();

    auto menu = std::dynamic_pointer_cast<LeftView>(utils.leftView());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(onWindow<LeftView>().size(), 1u);
    EXPECT_EQ(menu->subTitle()->text(), "教师资格");
    EXPECT_EQ(menu->tableView()->numberOfRows(0), 3);
    // The header is 64 points tall across the 260-point panel, and the table fills the rest of the
    // 568-point screen: 568 − 64 = 504.
    EXPECT_EQ(menu->headView()->frame(), Rect(0, 0, 260, 64));
    EXPECT_EQ(menu->tableView()->frame(), Rect(0, 64, 260, 504));
    for (const char* text : {"教师资格", "综合素质", "教育知识", "学科知识"}) EXPECT_TRUE(driver.shows(text)) << text;
    EXPECT_FALSE(driver.shows("行测"));
}

TEST_F(LeftViewTest, TheOneMenuShowsAgainWithTheNewExamAfterTheDimmedStripClosedIt) {
    AppUtils::setConfigure("userInfo", Value::dictionary({{"exam", "1"}}));
    AppUtils::showLeftView();
    // Kept so the reopened menu can be checked to be this same object.
    auto menu = utils.leftView();
    RunLoop::main().runPending();
    EXPECT_TRUE(driver.shows("申论"));

    ASSERT_TRUE(driver.tapAt(Point{300, 300}).ok());  // the dimmed strip right of the panel
    EXPECT_EQ(onWindow<LeftView>().size(), 1u);
    // The tap starts the slide out; the menu stays on the window until kSlideDuration has passed.
    advance(LeftView::kSlideDuration + 0.01);
    EXPECT_TRUE(onWindow<LeftView>().empty());

    AppUtils::setConfigure("userInfo", Value::dictionary({{"exam", "2"}}));
    AppUtils::showLeftView();
    RunLoop::main().runPending();
    // showLeftView hands back the same menu, reloaded for exam 2.
    EXPECT_EQ(utils.leftView(), menu);
    EXPECT_TRUE(driver.shows("综合素质"));
    EXPECT_FALSE(driver.shows("申论"));
}

}  // namespace

#include "core/RecordStore.h"
#include "home/HomeScreens.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableViewCell.h"
#include "tests/core/CoreScreenTest.h"

namespace {

// The menu against the fixture service: three exams (the third closed), the user on exam "1" subject "101".
class LeftViewChoiceTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerHomeScreens();
        // Exam 3 is closed. The collect and wrong records are stored non-empty so that the choice
        // tests can see whether they are removed. Progress is answered only for exam 1.
        const Value exams = Value::array(
            {exam("1", "初级会计职称", true, {{"101", "初级会计实务"}, {"102", "经济法基础"}}),
             exam("2", "中级会计职称", true, {{"201", "中级会计实务"}, {"202", "财务管理"}}),
             exam("3", "注册会计师", false, {{"301", "会计"}}), exam("4", "税务师", true, {{"401", "税法"}})});
        RecordStore& store = RecordStore::shared();
        store.set(RecordStore::kMainInfo, Value::dictionary({{"exam_structure", exams}}));
        store.set(RecordStore::kUserInfo, stored);
        store.set(RecordStore::kMycollect, Value::dictionary({{"points", Value::array()}}));
        store.set(RecordStore::kMywrong, Value::dictionary({{"points", Value::array()}}));
        service.reply("get_subjects_progress",
                      FixtureReply::ok(Value::array({Value::dictionary(
                          {{"exam", "1"},
                           {"subjects", Value::array({Value::dictionary({{"k", "101"}, {"progress", 35}}),
                                                      Value::dictionary({{"k", "102"}, {"progress", 7}})})}})})));
        showInTabBar();
    }
    static Value exam(const std::string& key, const std::string& name, bool open,
                      const std::vector<std::pair<std::string, std::string>>& subjects) {
        Value list = Value::array();
        for (const auto& [k, n] : subjects) list.append(Value::dictionary({{"k", k}, {"n", n}}));
        return Value::dictionary({{"k", key}, {"n", name}, {"status", open}, {"subjects", list}});
    }

    // settle lets the menu appear and the progress reply arrive before the menu is returned.
    std::shared_ptr<LeftView> open() {
        AppUtils::showLeftView();
        settle();
        return std::dynamic_pointer_cast<LeftView>(utils.leftView());
    }
    // Looks only at the window's direct subviews, so it turns false once the slide out has removed
    // the menu.
    bool menuShown() const {
        for (const auto& view : window->subviews())
            if (std::dynamic_pointer_cast<LeftView>(view)) return true;
        return false;
    }
    // The row's content view, by the subject name it shows.
    std::shared_ptr<View> rowContent(const std::string& name) {
        // Climbs from the label showing the name to its enclosing cell.
        for (auto view = driver.find(name); view; view = view->superview())
            if (auto cell = std::dynamic_pointer_cast<TableViewCell>(view)) return cell->contentView();
        return nullptr;
    }
    // True when the row shows the highlight band (a view behind its labels filling the row).
    bool highlighted(const std::string& name) {
        auto content = rowContent(name);
        return content && !content->subviews().empty() &&
               content->subviews().front()->frame() == Rect(0, 0, 320, LeftView::kRowHeight);
    }

    // Tests compare the user record with this dictionary, or with a deep copy of it that has the
    // choice set.
    const Value stored = Value::dictionary({{"exam", "1"}, {"subject", "101"}, {"city", "1101"}, {"nickname", "小林"}});
};

TEST_F(LeftViewChoiceTest, ExamsStepCyclicallyWithTheUsersRowHighlightedOnlyOnItsOwnExam) {
    auto menu = open();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->leftArrow()->isHidden());
    EXPECT_FALSE(menu->rightArrow()->isHidden());
    EXPECT_EQ(menu->subTitle()->text(), "初级会计职称");
    EXPECT_TRUE(highlighted("初级会计实务"));
    EXPECT_FALSE(highlighted("经济法基础"));
    EXPECT_TRUE(driver.shows("35"));
    EXPECT_TRUE(driver.shows("7"));

    // From exam 1, left wraps to the last open exam, 4, skipping the closed 3; two rights then go
    // 4 → 1 → 2.
    ASSERT_TRUE(driver.tapView(menu->leftArrow()).ok());
    EXPECT_EQ(menu->subTitle()->text(), "税务师");  // the closed exam is not on offer
    ASSERT_TRUE(driver.tapView(menu->rightArrow()).ok());
    ASSERT_TRUE(driver.tapView(menu->rightArrow()).ok());
    EXPECT_EQ(menu->subTitle()->text(), "中级会计职称");
    EXPECT_TRUE(driver.shows("财务管理"));
    EXPECT_FALSE(driver.shows("初级会计实务"));
    // The user's subject belongs to exam 1, so no row under exam 2 is highlighted.
    EXPECT_FALSE(highlighted("中级会计实务"));
    EXPECT_TRUE(driver.shows("-"));  // no progress for this exam
}

TEST_F(LeftViewChoiceTest, ChoosingASubjectOfAnotherExamSavesThePatchedRecordAndDropsTheBooks) {
    auto updates = count("updatesub");
    // Set before the choice so the test can see it cleared once the save succeeds.
    utils.setHiddenPFBox(true);
    // The reply's record is not what is stored: the stored one with the choice set in it is.
    service.reply("update_userinfo",
                  FixtureReply::ok(Value::dictionary({{"userinfo", Value::dictionary({{"exam", "x"}})}})));
    auto menu = open();
    ASSERT_TRUE(driver.tapView(menu->rightArrow()).ok());
    ASSERT_TRUE(driver.tap("财务管理").ok());
    settle();

    const auto request = service.lastRequest("update_userinfo");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("subject"), "202");
    EXPECT_EQ(request->field("exam"), "2");
    // The saved record is the stored one with subject and exam replaced, not the reply's userinfo;
    // city and nickname stay.
    Value expected = stored.deepCopy();
    expected.set("subject", "202");
    expected.set("exam", "2");
    EXPECT_EQ(RecordStore::shared().record(RecordStore::kUserInfo), expected);
    EXPECT_EQ(*updates, 1);
    // A successful change removes the collect and wrong records, posts updatesub once and shows no
    // banner.
    EXPECT_TRUE(RecordStore::shared().record(RecordStore::kMycollect).isMissing());
    EXPECT_TRUE(RecordStore::shared().record(RecordStore::kMywrong).isMissing());
    EXPECT_FALSE(utils.hiddenPFBox());
    RunLoop::main().advance(LeftView::kSlideDuration);
    EXPECT_FALSE(menuShown());
    EXPECT_TRUE(bannerTitles().empty());
}

TEST_F(LeftViewChoiceTest, ARefusalOrNoConnectionClosesTheMenuKeepsTheRecordAndSaysWhy) {
    struct Case {
        FixtureReply reply;
        const char* banner;
    };
    // A refusal shows its own message as the banner title; a dropped connection shows the
    // lost-connection message.
    for (const Case& c : {Case{FixtureReply::refusal("科目不存在"), "科目不存在"},
                          Case{FixtureReply::dropConnection(), "似乎已断开与互联网的连接"}}) {
        // A fresh counter for each case, since the loop reuses one fixture.
        auto updates = count("updatesub");
        service.reply("update_userinfo", c.reply);
        open();
        ASSERT_TRUE(driver.tap("经济法基础").ok());
        settle();
        RunLoop::main().advance(LeftView::kSlideDuration);
        EXPECT_FALSE(menuShown()) << c.banner;
        // Neither failure changes the user record, removes the collect or wrong records, or posts
        // updatesub; the menu still closes.
        EXPECT_EQ(RecordStore::shared().record(RecordStore::kUserInfo), stored) << c.banner;
        EXPECT_FALSE(RecordStore::shared().record(RecordStore::kMywrong).isMissing()) << c.banner;
        EXPECT_FALSE(RecordStore::shared().record(RecordStore::kMycollect).isMissing()) << c.banner;
        EXPECT_EQ(*updates, 0) << c.banner;
        ASSERT_FALSE(driver.banners().empty());
        EXPECT_EQ(driver.banners().back().title, c.banner);
    }
}

TEST_F(LeftViewChoiceTest, AnEmptyExamListShowsAnEmptyTitleNoRowsAndNoArrows) {
    // Only the closed exam is left and the user's exam 1 is absent, so nothing is listed, yet the
    // menu still shows.
    RecordStore::shared().set(
        RecordStore::kMainInfo,
        Value::dictionary({{"exam_structure", Value::array({exam("3", "注册会计师", false, {{"301", "会计"}})})}}));
    auto menu = open();
    EXPECT_EQ(menu->subTitle()->text(), "");
    EXPECT_EQ(menu->tableView()->numberOfRows(0), 0);
    EXPECT_TRUE(menu->leftArrow()->isHidden());
    EXPECT_TRUE(menu->rightArrow()->isHidden());
    EXPECT_TRUE(menuShown());
}

TEST_F(LeftViewChoiceTest, ASlowPanClosesTheMenuUnlessItMovedRightMoreThanAThirdOfThePanel) {
    auto menu = open();
    // A slow drag right of 120 is more than a third of the 260-point panel and keeps the menu; 40
    // is not, and closes it.
    ASSERT_TRUE(driver.drag(menu->tableView(), Point{120, 0}).ok());
    RunLoop::main().advance(LeftView::kSlideDuration);
    EXPECT_TRUE(menuShown());
    ASSERT_TRUE(driver.drag(menu->tableView(), Point{40, 0}).ok());
    RunLoop::main().advance(LeftView::kSlideDuration);
    EXPECT_FALSE(menuShown());
}

}  // namespace
