// All notes of a question against the fixture service: the own note's section only when it has a time,
// the other notes page by page with their count growing, the end of the data at once, the indicator only
// while nothing is listed, a failure keeping the list, and the status bar.
#include "review/AllNotesVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScreenRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/TableView.h"
#include "review/ReviewScreens.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Each content becomes a note with the same id 1, an empty icon and a fixed author and time.
// "next" says whether another page follows, and "last_id" is the cursor the following request must
// send, so that 12 here comes back as the field "12".
Value page(const std::vector<std::string>& contents, bool next, long long lastId) {
    Value notes = Value::array();
    for (const std::string& content : contents)
        notes.append(Value::dictionary(
            {{"id", 1}, {"icon", ""}, {"author_name", "小周"}, {"time_text", "3天前"}, {"content", content}}));
    return Value::dictionary({{"notes", notes}, {"next", next}, {"last_id", lastId}});
}

// SetUp registers the review screens and shows the tab bar before every test, because open looks
// the screen up by name in ScreenRegistry and pushes it onto that navigation.
class AllNotesVCTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerReviewScreens();
        showInTabBar();
    }
    // The screen gets qid "71" and the given own note. The default Value() passes no own note.
    // EXPECT_TRUE records a failed cast but lets the test go on.
    std::shared_ptr<AllNotesVC> open(const Value& meNote = Value()) {
        auto screen = std::dynamic_pointer_cast<AllNotesVC>(ScreenRegistry::shared().makeScreen(
            AllNotesVC::kScreenName, Value::dictionary({{"qid", "71"}, {"meNote", meNote}})));
        EXPECT_TRUE(screen);
        push(screen);
        return screen;
    }
};

TEST_F(AllNotesVCTest, OwnNoteFirstThenOtherNotesPageByPage) {
    // The first reply is held so the indicator can be checked while nothing is listed. The queued
    // second reply has next false, so it ends the data.
    service.enqueue("get_question_note",
                    FixtureReply::ok(page({"别人的一", "别人的二"}, true, 12)).heldUntilReleased());
    service.enqueue("get_question_note", FixtureReply::ok(page({"别人的三"}, false, 0)));
    // This own note has a non-empty time_text, so its section and content show.
    auto screen = open(Value::dictionary({{"time_text", "昨天"}, {"content", "我自己的"}, {"author_name", "我"}}));
    EXPECT_TRUE(driver.hudVisible()) << "the first load, with nothing listed";
    service.releaseHeld();
    settle();
    EXPECT_FALSE(driver.hudVisible());
    EXPECT_EQ(screen->title(), "全部笔记");
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_EQ(service.lastRequest("get_question_note")->field("qid"), "71");
    EXPECT_FALSE(service.lastRequest("get_question_note")->has("last_id")) << "a first page sends no cursor at all";
    EXPECT_TRUE(driver.shows("   我的笔记"));
    EXPECT_TRUE(driver.shows("我自己的"));
    // The count 2 comes from the first page alone.
    EXPECT_TRUE(driver.shows("   其他笔记 (2)"));
    EXPECT_EQ(screen->loadMoreFooter()->state(), RefreshState::Idle);

    // The cursor sent is the first reply's last_id of 12. Because the second reply has next false,
    // the footer goes straight to NoMoreData while the count grows to 3.
    screen->loadMoreData();
    settle();
    EXPECT_EQ(service.lastRequest("get_question_note")->field("last_id"), "12");
    EXPECT_EQ(service.lastRequest("get_question_note")->field("qid"), "71");
    EXPECT_TRUE(driver.shows("   其他笔记 (3)"));
    EXPECT_EQ(screen->loadMoreFooter()->state(), RefreshState::NoMoreData);

    // The dropped connection is held so the indicator is checked before the failure arrives.
    // Afterwards the three notes stay listed and one banner names the lost connection.
    service.reply("get_question_note", FixtureReply::dropConnection().heldUntilReleased());
    screen->requestData();
    EXPECT_FALSE(driver.hudVisible()) << "a reload with notes listed shows only the pull-down";
    service.releaseHeld();
    settle();
    EXPECT_EQ(screen->otherNotes().count(), 3u);
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"似乎已断开与互联网的连接"}));

    // driver.advance(1) lets the unanimated pop finish before the status bar is read back as
    // Default.
    navigation->popViewController(false);
    driver.advance(1);
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::Default);
}

TEST_F(AllNotesVCTest, WithoutAnOwnNoteItsRowTakesNoRoom) {
    // An empty page with next false.
    service.reply("get_question_note", FixtureReply::ok(page({}, false, 0)));
    // The own note's time_text is empty, so its row 0 of section 0 has height 0. Its content and
    // section title are not shown, and only one section is counted.
    auto screen = open(Value::dictionary({{"time_text", ""}, {"content", "还没有笔记"}}));
    settle();
    EXPECT_EQ(screen->tableView()->numberOfSections(), 1);
    EXPECT_EQ(screen->tableView()->rectForRow(IndexPath{0, 0}).height(), 0);
    EXPECT_FALSE(driver.shows("还没有笔记"));
    EXPECT_FALSE(driver.shows("   我的笔记"));
    // With next false the footer ends the data even though no other note was listed.
    EXPECT_EQ(screen->loadMoreFooter()->state(), RefreshState::NoMoreData);
}

}  // namespace
