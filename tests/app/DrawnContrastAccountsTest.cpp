// The texts the chooser's forms and the demo account's screens draw, found from the screens' own drawing
// (DrawnContrastWalk): the intro pages, the three choices, sign-in, password recovery and registration on
// a device with no account; then, signed in to the demo account, the side menu, the personal centre and
// its editors, the books and the notes, the choosers, about and recommend.

#include <gtest/gtest.h>

#include "tests/app/DrawnContrastWalk.h"
#include "platform/UsingPlatform.h"

namespace {

// Swipes through the intro pages to the last one, goes on with "GO NOW" to the chooser, then fills
// the sign-in form through its placeholders.
constexpr const char* kIntroAndSignIn =
    "wait\nadvance 1\nswipe left\nswipe left\nswipe left\nsnapshot intro-last.png\n"
    "tap GO NOW\nadvance 1\nsnapshot launch-chooser.png\ntap 登录\nadvance 1\ntap 请输入手机号\ntype 13800138000\n"
    "tap 请输入密码\ntype demo2468\nsnapshot sign-in.png\n";
// Opens recovery from the chooser with no intro swipes, types the phone into tag 1, taps tag 60,
// and snapshots after the wait for its reply.
constexpr const char* kRecovery =
    "wait\nadvance 1\ntap 登录\nadvance 1\ntap 忘记密码\nadvance 1\ntap #1\ntype 13800138000\ntap #60\nwait\n"
    "snapshot password-recovery.png\n";
// Only the registration form's first look is drawn.
constexpr const char* kRegistration = "wait\nadvance 1\ntap 注册\nadvance 1\nsnapshot registration.png\n";

// Signed in, the walk opens on the side menu, taps the point 290,300, then reaches the personal
// centre, the exam date picker and the name editor, where typing adds to the shown name.
constexpr const char* kPersonalCentre =
    "wait\nadvance 1\nsnapshot side-menu.png\ntap 290,300\nadvance 1\ntap 个人\nwait\nsnapshot personal-centre.png\n"
    "swipe up\ntap 考试时间\nadvance 1\nsnapshot exam-date.png\ntap 确定\nwait\nadvance 1\nswipe down\n"
    "tap 个人资料\nadvance 1\ntap 呢称\nadvance 1\ntap 小林同学\ntype 呀\nsnapshot modify-name.png\ntap 完成\nwait\n"
    "advance 1\nsnapshot personal-details.png\n";
// Each editor is left by tapping "@arrow_whrite" before the next is opened from the details
// screen.
constexpr const char* kEditors =
    "wait\nadvance 1\ntap 个人\nwait\ntap 个人资料\nadvance 1\ntap 修改密码\nadvance 1\nsnapshot modify-pwd.png\n"
    "tap @arrow_whrite\nadvance 1\ntap 13800138000\nadvance 1\nsnapshot modify-tel.png\ntap @arrow_whrite\n"
    "advance 1\ntap @arrow_whrite\nadvance 1\ntap 报考城市\nadvance 1\nwait\nsnapshot modify-city.png\n"
    "tap @arrow_whrite\nadvance 1\nswipe up\ntap 练习科目\nadvance 1\nwait\nsnapshot subject-chooser.png\n";
// The wrong-question book, a practice answer, a note typed and saved, favourites, my notes, the
// note's detail and all notes, then an error report with two boxes ticked and sent; "alert 1"
// answers the alert that "@arrow_green" raises.
constexpr const char* kBooksAndNotes =
    "wait\nadvance 1\nswipe up\ntap 我的错题\nadvance 1\nwait\ntap 资产\nsnapshot wrong-question-book.png\n"
    "tap 1007\nwait\nadvance 1\ntap 买价\nadvance 1\nwait\nsnapshot practice-wrong-answer.png\nswipe up\nadvance 1\n"
    "swipe up\nadvance 1\ntap 添加笔记\nadvance 1\ntype 能抵扣的进项税不计入采购成本\nsnapshot note-editor.png\n"
    "tap 保存\nwait\nadvance 5\nsnapshot practice-notes.png\ntap @arrow_green\nalert 1\nadvance 1\nwait\n"
    "tap @arrow_whrite\nadvance 1\ntap 我的收藏\nadvance 1\nwait\ntap 资产\nsnapshot favourites.png\n"
    "tap @arrow_whrite\nadvance 1\ntap 我的笔记\nadvance 1\nwait\nadvance 1\nsnapshot my-notes.png\n"
    "tap 能抵扣的进项税不计入采购成本\nwait\nadvance 1\nsnapshot note-detail.png\nswipe up\nadvance 1\nswipe up\n"
    "advance 1\ntap 查看全部笔记\nwait\nadvance 1\nsnapshot all-notes.png\ntap @arrow_whrite\nadvance 1\n"
    "tap 错题举报\nadvance 1\ntap 答案有误\ntap 解析有误\ntype 选项D的表述不完整\nsnapshot error-report.png\n"
    "tap 提交\nwait\nadvance 1\nsnapshot error-report-sent.png\n";
// After choosing "初级会计职称" the walk goes on to about and recommend from the personal centre.
constexpr const char* kChoosers =
    "wait\nadvance 1\ntap 个人\nwait\nswipe up\ntap 报考学科\nadvance 1\nsnapshot exam-chooser.png\n"
    "tap 初级会计职称\nwait\nadvance 1\nswipe up\ntap 关于我们\nwait\nadvance 1\nsnapshot about.png\n"
    "tap @arrow_whrite\nadvance 1\nswipe up\ntap 推荐给朋友\nwait\nadvance 1\nsnapshot recommend.png\n";

// Adds nothing: walk, signInToTheDemoAccount and holdEveryPair come from DrawnContrastWalk.
class DrawnContrastAccountsTest : public DrawnContrastWalk {};

TEST_F(DrawnContrastAccountsTest, EveryTextTheFormsAndTheDemoAccountDrawReadsOrIsAFixedPairLowestFirst) {
    // ASSERT_NO_FATAL_FAILURE ends the test at the first script that fails fatally, so no later
    // script runs on a broken screen.
    for (const char* script : {kIntroAndSignIn, kRecovery, kRegistration}) ASSERT_NO_FATAL_FAILURE(walk(script));
    // Signing in comes between the groups, so the first three scripts see a device with no
    // account.
    signInToTheDemoAccount();
    for (const char* script : {kPersonalCentre, kEditors, kBooksAndNotes, kChoosers})
        ASSERT_NO_FATAL_FAILURE(walk(script));
    // Checked once, after every script has been walked.
    holdEveryPair();
}

}  // namespace
