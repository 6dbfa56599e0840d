// The personal details list and its editors: rows by account kind, each editor's checks and success
// text through the shared user-record update, and the phone editor's code button countdown.

#include "account/ModifyNameVC.h"
#include "account/ModifyPwdVC.h"
#include "account/ModifyTelVC.h"
#include "account/PersonalDetailsVC.h"
#include "core/ColorConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/account/PersonalScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Drives the details list and its three editors from the personal centre. openDetails opens the
// centre, taps the details row and, when a row is given, an editor row; the editors are then
// reached with top on the personal navigation stack. fill clears a field by deleting backward
// until it is empty and then types, so each case replaces what the last one left; fillAll does
// this row by row. lastBanner gives the newest banner, or an empty string when none was raised.
// savedWith makes update_userinfo answer with a userinfo wrapper, the success reply all editors
// share.
class ProfileEditorsTest : public PersonalScreenTest {
protected:
    template <typename T>
    std::shared_ptr<T> top() const {
        return std::dynamic_pointer_cast<T>(personalStack()->topViewController());
    }
    // Opens the details list, then the editor behind `row` (none: stays on the list).
    void openDetails(const Value& record, const std::string& row = "") {
        openPersonalCentre(record);
        tapAndWait("个人资料");
        ASSERT_NE(top<PersonalDetailsVC>(), nullptr);
        if (!row.empty()) tapAndWait(row);
    }
    // Replaces what a field holds with `text`, typed by the user.
    void fill(const std::shared_ptr<TextField>& field, const std::string& text) {
        ASSERT_TRUE(driver.tapView(field).ok());
        while (!field->text().empty()) ASSERT_TRUE(driver.deleteBackward().ok());
        if (!text.empty()) {
            ASSERT_TRUE(driver.typeText(text).ok());
        }
    }
    void fillAll(const ProfileEditorViewController& editor, const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) fill(editor.rows().at(i).field(), texts[i]);
    }
    std::string lastBanner() const { return driver.banners().empty() ? "" : driver.banners().back().title; }
    void savedWith(const Value& record) {
        service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", record}})));
    }
};

TEST_F(ProfileEditorsTest, GuestSeesTheNicknameOnlyAndARegisteredUserAllThreeRows) {
    // bool "1" is a guest, who sees only the nickname row. Dismissing the tab bar returns to the
    // chooser before the list is reopened for a registered user.
    openDetails(with(registered(), "bool", "1"));
    EXPECT_TRUE(driver.shows("呢称"));
    EXPECT_FALSE(driver.shows("账号信息"));
    EXPECT_FALSE(driver.shows("修改密码"));
    chooser->dismissViewController(false);

    openDetails(registered());
    for (const char* text : {"个人信息", "呢称", "小林同学", "账号信息", "13800138000", "修改密码"}) {
        EXPECT_TRUE(driver.shows(text)) << text;
    }
}

TEST_F(ProfileEditorsTest, NicknameEditorChecksLengthAndSavesBackToTheList) {
    openDetails(registered(), "小林同学");
    auto editor = top<ModifyNameVC>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->rows().at(0).field()->text(), "小林同学");
    // Empty, one character and thirteen characters each give the length banner and send nothing.
    // The limit counts characters, so thirteen CJK characters are over the limit of twelve.
    for (const std::string& bad : {std::string(), std::string("林"), std::string("一二三四五六七八九十一二三")}) {
        fill(editor->rows().at(0).field(), bad);
        // A plain tap rather than tapAndWait, since no request is expected.
        ASSERT_TRUE(driver.tap("完成").ok());
        EXPECT_EQ(lastBanner(), "昵称为2-12个字符") << bad;
    }
    EXPECT_EQ(service.requestCount("update_userinfo"), 0u);

    // The reply's record holds a nickname different from the one typed, so seeing it on the list
    // shows the list reads the stored record.
    savedWith(with(registered(), "nickname", "林"));
    fill(editor->rows().at(0).field(), "一二三四五六七八九十一二");  // 12 is allowed
    tapAndWait("完成");
    EXPECT_EQ(service.lastRequest("update_userinfo")->field("nickname"),
              std::optional<std::string>("一二三四五六七八九十一二"));
    EXPECT_EQ(lastBanner(), "修改昵称成功");
    // One second lets the editor pop back to the list.
    advance(1);
    ASSERT_NE(top<PersonalDetailsVC>(), nullptr);
    EXPECT_TRUE(driver.shows("林"));  // the list re-reads the stored record
}

TEST_F(ProfileEditorsTest, PasswordEditorChecksInOrderAndShowsTheServersRefusal) {
    openDetails(registered(), "修改密码");
    auto editor = top<ModifyPwdVC>();
    ASSERT_NE(editor, nullptr);
    struct Case {
        std::vector<std::string> texts;
        const char* banner;
    };
    // The checks run in order: current password, new password, a length of 6 to 16 (5 and 17
    // fail), repeat present, repeat equal. The first failing check's banner is shown; e.g. the
    // 17-character case fails on length before the mismatched repeat is looked at.
    for (const Case& c :
         {Case{{"", "", ""}, "请输入当前密码"}, Case{{"old", "", ""}, "请输入新密码"},
          Case{{"old", "12345", ""}, "密码应为6-16位字符"},
          Case{{"old", "12345678901234567", "x"}, "密码应为6-16位字符"}, Case{{"old", "123456", ""}, "请重复密码"},
          Case{{"old", "123456", "123457"}, "两次密码不相同"}}) {
        fillAll(*editor, c.texts);
        ASSERT_TRUE(driver.tap("提交").ok());
        EXPECT_EQ(lastBanner(), c.banner) << c.texts[1];
    }
    EXPECT_EQ(service.requestCount("update_userinfo"), 0u);

    // A refusal shows the server's text, and the editor stays on top.
    service.reply("update_userinfo", FixtureReply::refusal("当前密码错误"));
    fillAll(*editor, {"o", "123456", "123456"});
    tapAndWait("提交");
    EXPECT_EQ(lastBanner(), "当前密码错误");
    EXPECT_EQ(top<ModifyPwdVC>(), editor);

    // The fields still hold the last fill, so submitting again sends those values.
    savedWith(registered());
    tapAndWait("提交");
    auto sent = service.lastRequest("update_userinfo");
    EXPECT_EQ(sent->field("oldpassword"), std::optional<std::string>("o"));
    EXPECT_EQ(sent->field("newpassword"), std::optional<std::string>("123456"));
    EXPECT_EQ(lastBanner(), "密码修改成功");
}

// The password editor's underlines run along its fields' bottoms; the other editors' lie a point below.
TEST_F(ProfileEditorsTest, UnderlinesLieWhereEachEditorPutsThem) {
    openDetails(registered(), "修改密码");
    auto password = top<ModifyPwdVC>();
    ASSERT_NE(password, nullptr);
    std::vector<double> tops;
    for (const EditorFieldRow& row : password->rows()) tops.push_back(row.underline()->frame().y());
    // The three underlines sit 52.5 apart, starting at 60.
    EXPECT_EQ(tops, (std::vector<double>{60, 112.5, 165}));
    personalStack()->popViewController(false);
    advance(1);

    tapAndWait("小林同学");
    auto name = top<ModifyNameVC>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->rows().at(0).underline()->frame().y(), 61);
}

TEST_F(ProfileEditorsTest, PhoneEditorCountsDownAfterAnAcceptedCodeRequestAndSaves) {
    openDetails(registered(), "账号信息");
    auto editor = top<ModifyTelVC>();
    ASSERT_NE(editor, nullptr);
    auto button = editor->valCodeBtn();
    EXPECT_EQ(button->currentTitle(), "获取验证码");

    // Ten digits fail the phone check before any request is made.
    fill(editor->rows().at(0).field(), "1380013800");  // ten characters
    ASSERT_TRUE(driver.tap("获取验证码").ok());
    EXPECT_EQ(lastBanner(), "请填写正确的手机号");
    EXPECT_EQ(service.requestCount(ModifyTelVC::kCodeFunction), 0u);

    // A refused code request shows the server's text and keeps the title, so no countdown starts.
    service.reply(ModifyTelVC::kCodeFunction, FixtureReply::refusal("发送过于频繁，请60秒后再试"));
    fill(editor->rows().at(0).field(), "13900139000");
    tapAndWait("获取验证码");
    EXPECT_EQ(lastBanner(), "发送过于频繁，请60秒后再试");
    EXPECT_EQ(button->currentTitle(), "获取验证码");

    service.reply(ModifyTelVC::kCodeFunction, FixtureReply::ok(Value::dictionary()));
    tapAndWait("获取验证码");
    EXPECT_EQ(service.lastRequest(ModifyTelVC::kCodeFunction)->field("mobile"),
              std::optional<std::string>("13900139000"));
    EXPECT_EQ(lastBanner(), "验证码发送成功");
    // The countdown starts at 60 with touches off and drops by one each second. After 60 seconds
    // the title changes to retry and touches come back.
    EXPECT_EQ(button->currentTitle(), "请等待(60)");
    EXPECT_FALSE(button->isUserInteractionEnabled());
    advance(1);
    EXPECT_EQ(button->currentTitle(), "请等待(59)");
    advance(59);
    EXPECT_EQ(button->currentTitle(), "重新获取");
    EXPECT_TRUE(button->isUserInteractionEnabled());

    // With no code typed, the check stops before any update is sent.
    ASSERT_TRUE(driver.tap("完成").ok());
    EXPECT_EQ(lastBanner(), "请填写验证码");
    savedWith(with(registered(), "mobile", "13900139000"));
    fill(editor->rows().at(1).field(), "123456");
    tapAndWait("完成");
    auto sent = service.lastRequest("update_userinfo");
    EXPECT_EQ(sent->field("mobile"), std::optional<std::string>("13900139000"));
    EXPECT_EQ(sent->field("mobile_verificationcode"), std::optional<std::string>("123456"));
    EXPECT_EQ(lastBanner(), "修改手机号成功");
}

TEST_F(ProfileEditorsTest, PhoneCodeButtonShowsItsStateInTheTitleColourOnly) {
    // Two distinct colours, so the title colour at rest (main) and after the countdown (form) can
    // be told apart.
    const Color main = Color::fromHex(0xf68e44), form = Color::fromHex(0x1e9e8a);
    ColorConfig::shared().setBgcolor_1(main);
    ColorConfig::shared().setBgcolor_2(form);
    openDetails(registered(), "账号信息");
    auto editor = top<ModifyTelVC>();
    ASSERT_NE(editor, nullptr);
    auto button = editor->valCodeBtn();
    EXPECT_EQ(button->currentTitleColor(), main);
    EXPECT_EQ(button->backgroundColor(), std::nullopt);

    service.reply(ModifyTelVC::kCodeFunction, FixtureReply::ok(Value::dictionary()));
    fill(editor->rows().at(0).field(), "13900139000");
    tapAndWait("获取验证码");
    // While counting down, the title is light gray.
    EXPECT_EQ(button->currentTitleColor(), Color::lightGray());
    EXPECT_EQ(button->backgroundColor(), std::nullopt) << "the countdown never paints a background";
    advance(60);
    EXPECT_EQ(button->currentTitle(), "重新获取");
    EXPECT_EQ(button->currentTitleColor(), form);
}

}  // namespace
