// The note editor against the fixture service: the order after a save (the opener's block, the banner,
// the editor leaves, then "writenotessuccess" with the question id), the refusal of an empty new note,
// editing down to "", a refused save keeping the text (the service's reason shown, a lost connection as such), a reply without a note record, and the back arrow
// sending nothing.
#include "review/WriteNotesVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppNotifications.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/Application.h"
#include "review/ReviewScreens.h"
#include "review/TiWenTextView.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Later checks expect the navigation root titled "根" once an editor has left.
class WriteNotesVCTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerReviewScreens();
        showInTabBar();
    }

    // qid goes in as text, "71". The noteBlock callback records the saved content and whether a
    // banner was already up, so its position relative to the banner and the notification can be
    // checked. advance(1) lets the push finish before the test types.
    std::shared_ptr<WriteNotesVC> open(int notesType, const Value& note = Value()) {
        ScreenInputs inputs{Value::dictionary({{"qid", "71"}, {"notesType", notesType}, {"noteData", note}}),
                            {{"noteBlock", [this](const Value& saved) {
                                  events.push_back("block:" + saved["content"].text() +
                                                   (driver.currentBanner() ? " after a banner" : ""));
                              }}}};
        auto editor = std::dynamic_pointer_cast<WriteNotesVC>(
            ScreenRegistry::shared().makeScreen(WriteNotesVC::kScreenName, inputs));
        EXPECT_TRUE(editor);
        push(editor);
        driver.advance(1);
        return editor;
    }

    // Block calls and notification posts, in the order they arrive.
    std::vector<std::string> events;
};

TEST_F(WriteNotesVCTest, ASaveHandsTheNoteOnShowsTheBannerLeavesAndThenTellsEverybody) {
    // Captures the top screen's title and the latest banner at the moment of posting, which shows
    // the editor has already left and the success banner was shown first.
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        AppNotifications::kWriteNotesSuccess, [this](const Notification& note) {
            events.push_back("posted:" + note.object.text() + " on " + navigation->topViewController()->title() +
                             " after " + (bannerTitles().empty() ? "" : bannerTitles().back()));
        });
    // The reply must be queued before the save is tapped.
    service.reply("edit_user_note",
                  FixtureReply::ok(Value::dictionary({{"time_text", "刚刚"}, {"content", "先有主体"}})));
    auto editor = open(0);
    EXPECT_EQ(editor->title(), "添加笔记");
    EXPECT_TRUE(editor->noteText()->isFirstResponder());
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
    {
        const DriverResult typed = driver.typeText("先有主体");
        ASSERT_TRUE(typed.ok()) << typed.message();
    }
    ASSERT_TRUE(driver.tap("保存").ok());
    settle();
    driver.advance(1);
    // The block entry has no " after a banner", so the block ran before the banner appeared.
    EXPECT_EQ(events, (std::vector<std::string>{"block:先有主体", "posted:71 on 根 after 笔记保存成功"}));
    const auto request = service.lastRequest("edit_user_note");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("qid"), "71");
    EXPECT_EQ(request->field("content"), "先有主体");
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::Default);
}

TEST_F(WriteNotesVCTest, AnEmptyNewNoteIsRefusedButAnEditMaySendNothingAtAll) {
    // notesType 0 is a new note, and an empty one is refused before any request is sent.
    open(0);
    ASSERT_TRUE(driver.tap("保存").ok());
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"添加笔记内容不可以为空"}));
    EXPECT_EQ(service.requestCount("edit_user_note"), 0u);
    // The refusal leaves the editor open, so it is popped here, and the banner is waited out so
    // the next banner check starts clean.
    navigation->popViewController(false);
    driver.advance(5);  // the banner leaves the bar

    service.reply("edit_user_note", FixtureReply::ok(Value::dictionary({{"time_text", ""}, {"content", ""}})));
    // notesType 1 opens with noteData's content already in the editor, so no hint shows.
    auto editor = open(1, Value::dictionary({{"time_text", "昨天"}, {"content", "旧的"}}));
    EXPECT_EQ(editor->title(), "编辑笔记");
    EXPECT_EQ(editor->noteText()->text(), "旧的");
    EXPECT_FALSE(editor->noteText()->showsPlaceholder());
    editor->noteText()->setText("");
    ASSERT_TRUE(driver.tap("保存").ok());
    settle();
    // An edit emptied to "" is still sent, and the block receives the empty content.
    EXPECT_EQ(service.lastRequest("edit_user_note")->field("content"), "");
    EXPECT_EQ(events, (std::vector<std::string>{"block:"}));
}

TEST_F(WriteNotesVCTest, ARefusedOrFailedSaveKeepsTheText) {
    auto editor = open(0);
    {
        const DriverResult typed = driver.typeText("太长的笔记");
        ASSERT_TRUE(typed.ok()) << typed.message();
    }
    // A refusal in the reply, a form the service refused as too large (with its reason, and without
    // one), and a lost connection: only the last is the no-network text.
    const FixtureReply replies[] = {
        FixtureReply::refusal("笔记太长"),
        FixtureReply::httpError(413, "The form body is longer than 4194304 bytes.\n"),
        FixtureReply::httpError(413),
        FixtureReply::dropConnection(),
    };
    // Each reply gets one save tap, and the banner is cleared before the next tap.
    for (const FixtureReply& reply : replies) {
        service.reply("edit_user_note", reply);
        ASSERT_TRUE(driver.tap("保存").ok());
        settle();
        driver.advance(5);  // the banner leaves the bar
    }
    // The service's reason loses its trailing newline. A 413 without a body falls back to "请求过大",
    // and only the dropped connection gives the no-network text. Throughout, the editor stays on
    // top with its text and no block runs.
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"笔记太长", "The form body is longer than 4194304 bytes.",
                                                        "请求过大", "似乎已断开与互联网的连接"}));
    EXPECT_EQ(navigation->topViewController(), editor);
    EXPECT_EQ(editor->noteText()->text(), "太长的笔记");
    EXPECT_TRUE(events.empty());
}

TEST_F(WriteNotesVCTest, AReplyWithoutANoteRecordStoresNothingAsTheNote) {
    // A reply that is not a dictionary reaches no block, yet the success banner still shows.
    service.reply("edit_user_note", FixtureReply::ok(Value("saved")));
    open(0);
    {
        const DriverResult typed = driver.typeText("记下");
        ASSERT_TRUE(typed.ok()) << typed.message();
    }
    ASSERT_TRUE(driver.tap("保存").ok());
    settle();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"笔记保存成功"}));
}

TEST_F(WriteNotesVCTest, TheBackArrowSendsNothingAndPutsTheStatusBarBack) {
    // The counter is read after the editor has left, to prove nothing was posted.
    const auto posts = count(AppNotifications::kWriteNotesSuccess);
    open(0);
    {
        const DriverResult typed = driver.typeText("不存了");
        ASSERT_TRUE(typed.ok()) << typed.message();
    }
    // The back arrow pops the editor without a request or a post.
    ASSERT_TRUE(driver.tapImage("arrow_whrite").ok());
    driver.advance(1);
    EXPECT_EQ(navigation->topViewController()->title(), "根");
    EXPECT_EQ(service.requestCount("edit_user_note"), 0u);
    EXPECT_EQ(*posts, 0);
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::Default);
}

}  // namespace
