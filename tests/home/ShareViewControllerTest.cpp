/*
 * Checks the share screen and its model. ShareModel orders share targets by which messengers are
 * installed, gives each row's separator rectangles, fills the share kit's defaults and treats only
 * code 200 as success. The screen is made through the screen registry from a user record whose
 * share_type holds an "app" entry, with the shared ShareKit configured and QQ marked installed
 * before it is built. Tapping a row posts through the kit, and only a successful response shows
 * the "分享成功" banner.
 */
#include "home/ShareViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScreenRegistry.h"
#include "home/HomeScreens.h"
#include "platform/services/ShareKit.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Target names in the order the model gives them, so the comparisons also check the order.
std::vector<std::string> names(const std::vector<ShareModel::Target>& targets) {
    std::vector<std::string> list;
    list.reserve(targets.size());
    for (const auto& target : targets) list.push_back(target.name);
    return list;
}

TEST(ShareModelTest, TargetsFollowTheInstalledMessengersInTheirFixedOrder) {
    struct Case {
        bool weChat;
        bool qq;
        std::vector<std::string> names;
    };
    // The WeChat pair comes first, then the QQ pair, and the three trailing entries appear in
    // every combination.
    for (const Case& c : {Case{false, false, {"腾讯微博", "新浪", "邮件"}},
                          Case{true, false, {"微信", "朋友圈", "腾讯微博", "新浪", "邮件"}},
                          Case{false, true, {"QQ", "QQ空间", "腾讯微博", "新浪", "邮件"}},
                          Case{true, true, {"微信", "朋友圈", "QQ", "QQ空间", "腾讯微博", "新浪", "邮件"}}}) {
        EXPECT_EQ(names(ShareModel::targets(c.weChat, c.qq)), c.names) << c.weChat << c.qq;
    }
    // With both messengers installed, index 3 is QQ空间 (key "qzone", icon "shareicon4") and index 6
    // is the mail entry, key "email".
    const auto all = ShareModel::targets(true, true);
    EXPECT_EQ(all[3].key, "qzone");
    EXPECT_EQ(all[3].icon, "shareicon4");
    EXPECT_EQ(all[6].key, "email");
}

TEST(ShareModelTest, TheFirstRowHasATopLineTheLastAFullBottomLineTheOthersAnInsetOne) {
    // Arguments are row, row count and width. Row 0 gets a line at y 0 plus a bottom line; bottom
    // lines sit at 49.5, so their 0.5 height ends at 50. Middle rows are inset to x 17, and the
    // last row is full width. A single row is both first and last: a top line and a full bottom
    // line.
    EXPECT_EQ(ShareModel::lines(0, 3, 320), (std::vector<Rect>{Rect(0, 0, 320, 0.5), Rect(17, 49.5, 320, 0.5)}));
    EXPECT_EQ(ShareModel::lines(1, 3, 320), (std::vector<Rect>{Rect(17, 49.5, 320, 0.5)}));
    EXPECT_EQ(ShareModel::lines(2, 3, 320), (std::vector<Rect>{Rect(0, 49.5, 320, 0.5)}));
    EXPECT_EQ(ShareModel::lines(0, 1, 320), (std::vector<Rect>{Rect(0, 0, 320, 0.5), Rect(0, 49.5, 320, 0.5)}));
}

TEST(ShareModelTest, TheKitsDefaultsCarryTheTitleAndLinkAndABlankPictureAsEmpty) {
    ShareDefaults defaults;
    // The picture text "(null)" becomes an empty image URL in the resource.
    ShareModel::setShareTitle(defaults, "一起刷题", "http://s/app", "(null)");
    EXPECT_EQ(defaults.resource, (ShareUrlResource{"image", ""}));
    EXPECT_EQ(defaults.shareTitle, "一起刷题");
    // The four QQ and WeChat platforms get both title and link, email and tencent get only a
    // title, and sina gets neither.
    for (const char* platform : {"qq", "qzone", "wxsession", "wxtimeline"}) {
        EXPECT_EQ(defaults.titles[platform], "一起刷题") << platform;
        EXPECT_EQ(defaults.links[platform], "http://s/app") << platform;
    }
    EXPECT_EQ(defaults.titles["email"], "一起刷题");
    EXPECT_EQ(defaults.titles["tencent"], "一起刷题");
    EXPECT_FALSE(defaults.titles.contains("sina"));
    EXPECT_FALSE(defaults.links.contains("email"));

    // A record without share_type leaves every text empty.
    const ShareModel empty(Value::dictionary({{"uid", "7"}}));
    EXPECT_EQ(empty.text("share_content"), "");
    EXPECT_EQ(empty.urlResource(), (ShareUrlResource{"image", ""}));
    // Of the codes tried, only 200 counts as success; 201 does not.
    EXPECT_TRUE(ShareModel::isSuccess(200));
    for (int code : {0, 201, 500, 501}) EXPECT_FALSE(ShareModel::isSuccess(code)) << code;
}

class ShareViewControllerTest : public CoreScreenTest {
protected:
    // QQ is marked installed and WeChat is not, so the screen should list the QQ pair plus the
    // three fixed targets.
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerHomeScreens();
        ShareKit& kit = ShareKit::shared();
        kit.setAppKey("share-key");
        kit.setQQ("1104", "qq-key", "http://s/app");
        kit.setInstalled(ShareApp::QQ, true);
        showInTabBar();
        navigation->navigationBar()->setTranslucent(false);  // as the tab bar's stacks have it
    }
    std::shared_ptr<ShareViewController> open() {
        // The "app" entry carries the texts and pictures used when sharing. The QR code picture is
        // left empty.
        const Value app = Value::dictionary({{"share_title", "一起刷题"},
                                             {"share_link", "http://s/app"},
                                             {"share_img", "http://s/share.png"},
                                             {"share_content", "随时随地练习"},
                                             {"qrcode_title", "扫一扫下载"},
                                             {"qrcode_img", ""},
                                             {"qrcode_content", "长按识别二维码"}});
        const Value base = Value::dictionary({{"uid", "7"}, {"share_type", Value::dictionary({{"app", app}})}});
        auto screen = std::dynamic_pointer_cast<ShareViewController>(
            ScreenRegistry::shared().makeScreen("ShareViewController", Value::dictionary({{"userInfo", base}})));
        push(screen);
        return screen;
    }
};

TEST_F(ShareViewControllerTest, ASuccessfulShareToQQShowsTheSuccessOnce) {
    auto screen = open();
    EXPECT_EQ(screen->title(), "推荐给朋友");
    EXPECT_EQ(names(screen->targets()), (std::vector<std::string>{"QQ", "QQ空间", "腾讯微博", "新浪", "邮件"}));
    EXPECT_TRUE(driver.shows("扫一扫下载"));
    // Building the screen already filled the kit's defaults from share_link.
    EXPECT_EQ(ShareKit::shared().defaults().links["qq"], "http://s/app");

    ShareKit::shared().setInstalled(ShareApp::WeChat, true);  // after the screen was built: no new rows
    // Two QQ rows plus three fixed rows make 5.
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 5);

    // One tap makes one post to "qq" alone, with share_content as its text, share_img as its image
    // resource and a picture attached.
    ASSERT_TRUE(driver.tap("QQ").ok());
    settle();
    ASSERT_EQ(ShareKit::shared().posts().size(), 1u);
    const ShareKit::Post& post = ShareKit::shared().posts()[0];
    EXPECT_EQ(post.platforms, std::vector<std::string>{"qq"});
    EXPECT_EQ(post.text, "随时随地练习");
    EXPECT_EQ(post.resource, (ShareUrlResource{"image", "http://s/share.png"}));
    EXPECT_NE(post.image, nullptr);
    EXPECT_EQ(bannerTitles(), std::vector<std::string>{"分享成功"});
}

TEST_F(ShareViewControllerTest, AFailedOrCancelledShareShowsNothing) {
    open();
    // Each failed or cancelled response is still recorded as a post, but neither adds a banner.
    for (int code : {ShareResponse::kFailed, ShareResponse::kCancelled}) {
        ShareKit::shared().setResponseCode(code);
        ASSERT_TRUE(driver.tap("邮件").ok());
        settle();
    }
    ShareKit::shared().setResponseCode(ShareResponse::kSuccess);
    ShareKit::shared().setAppKey("");  // the kit cannot send without its key
    ASSERT_TRUE(driver.tap("新浪").ok());
    settle();
    // Every tap, including the one sent without a key, is counted among the posts: three in all,
    // and no banner.
    EXPECT_EQ(ShareKit::shared().posts().size(), 3u);
    EXPECT_TRUE(bannerTitles().empty());
}

}  // namespace
