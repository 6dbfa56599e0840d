/*
 * Tests the overlay layer of the UI platform: the progress HUD kept one per host view, the banner
 * presenter's queue, timing, localisation and choice of host, and the shared popup's layout and
 * close button. Each test runs on a fixture whose root screen is already shown in a window.
 * advance() moves time forward so banner animations and display periods can be checked at exact
 * moments.
 */
#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// Every test starts with the root controller's screen shown in a window. The banner and popup
// tests expect that window to be where overlays go when no usable host is given.
class OverlayTest : public ControllerTestFixture {
protected:
    void SetUp() override {
        ControllerTestFixture::SetUp();
        window = showWindow(root);
    }
    // Created when the fixture object is constructed, which gtest does before it calls SetUp, so
    // the controller exists by the time SetUp shows it.
    std::shared_ptr<LoggingController> root = screen("Root");
    std::shared_ptr<Window> window;
    ScreenDriver driver;
};

TEST_F(OverlayTest, HudIsOnePerHostAndHidingWithoutOneIsHarmless) {
    auto host = root->view();
    auto hud = ProgressHUD::show(host);
    ASSERT_NE(hud, nullptr);
    // A second show on the same host returns the HUD already there instead of adding another one,
    // and the subview count below confirms only one is attached.
    EXPECT_EQ(ProgressHUD::show(host), hud);
    EXPECT_EQ(std::count_if(host->subviews().begin(), host->subviews().end(),
                            [](const auto& v) { return v->typeName() == "ProgressHUD"; }),
              1);
    EXPECT_EQ(hud->frame(), Rect(Point{}, host->bounds().size)) << "it covers the host and swallows its touches";
    EXPECT_TRUE(hud->spinner()->isAnimating());

    // hide reports whether a HUD was removed: true the first time, false once the host has none
    // left.
    EXPECT_TRUE(ProgressHUD::hide(host));
    EXPECT_FALSE(ProgressHUD::hide(host));
    EXPECT_EQ(ProgressHUD::forView(host), nullptr);
    // A null host gives no HUD, and hiding on it returns false rather than failing.
    EXPECT_EQ(ProgressHUD::show(nullptr), nullptr);
    EXPECT_FALSE(ProgressHUD::hide(nullptr));
}

TEST_F(OverlayTest, BannersStayTheirTimeOneAfterAnother) {
    // How long a banner stays current: its entrance animation plus its display period. The checks
    // at 0.05 before and 0.05 after this time bracket the moment it leaves.
    const double shown = BannerPresenter::kAnimationDuration + BannerPresenter::kDisplayDuration;
    BannerPresenter::showSuccess("密码修改成功");
    BannerPresenter::showSuccess("修改昵称成功");
    auto first = BannerPresenter::currentBanner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title(), "密码修改成功");
    EXPECT_EQ(first->superview(), window) << "with no host the banner goes on the key window";
    EXPECT_EQ(first->frame().origin, Point{});
    // The second banner waits in the queue while the first is current.
    EXPECT_EQ(BannerPresenter::queuedCount(), 1u);

    advance(shown - 0.05);
    EXPECT_EQ(BannerPresenter::currentBanner(), first);
    advance(0.1);
    EXPECT_EQ(BannerPresenter::currentBanner(), nullptr);
    EXPECT_EQ(first->superview(), nullptr);
    // Once the first banner has left, the next appears only after one more animation period, so
    // two banners never show at once.
    advance(BannerPresenter::kAnimationDuration);
    ASSERT_NE(BannerPresenter::currentBanner(), nullptr);
    EXPECT_EQ(BannerPresenter::currentBanner()->title(), "修改昵称成功");
    // Covers the second banner's whole stay and its exit.
    advance(shown + BannerPresenter::kAnimationDuration);
    EXPECT_EQ(BannerPresenter::currentBanner(), nullptr);
    ASSERT_EQ(BannerPresenter::history().size(), 2u);
    EXPECT_EQ(BannerPresenter::history()[1].kind, BannerKind::Success);
}

TEST_F(OverlayTest, BannerTextGoesThroughTheLocalisationTable) {
    Localization::setTable({{"The Internet connection appears to be offline.", "似乎已断开与互联网的连接"}});
    BannerPresenter::showError("The Internet connection appears to be offline.");
    BannerPresenter::showError("暂无数据");
    ASSERT_EQ(BannerPresenter::history().size(), 2u);
    EXPECT_EQ(BannerPresenter::history()[0].title, "似乎已断开与互联网的连接");
    EXPECT_EQ(BannerPresenter::history()[1].title, "暂无数据") << "a text without an entry shows unchanged";
    EXPECT_EQ(BannerPresenter::currentBanner()->titleLabel()->text(), "似乎已断开与互联网的连接");
}

TEST_F(OverlayTest, ShippedTableTranslatesTheOfflineText) {
    environment.restartProcess();  // a new process reads the shipped table
    EXPECT_EQ(Localization::lookup("The Internet connection appears to be offline."), "似乎已断开与互联网的连接");
    // A text with no entry in the table comes back as given.
    EXPECT_EQ(Localization::lookup("无此条目"), "无此条目");
}

TEST_F(OverlayTest, BannerHostFallsBackFromAGoneHostToTheDefaultThenTheWindow) {
    auto host = screen("Host");
    host->view()->setFrame(window->bounds());
    window->addSubview(host->view());
    BannerPresenter::setDefaultHost(host);

    auto offScreen = screen("OffScreen");
    // The view is loaded but never added to a window, so the presenter passes over this host and
    // uses the default one.
    offScreen->view();
    BannerPresenter::showError("失败", "", offScreen);
    EXPECT_EQ(BannerPresenter::currentBanner()->superview(), host->view());
    // Lets the first banner leave before the next is shown, so the next is current at once rather
    // than queued. This relies on five seconds covering a banner's whole time on screen.
    advance(5);

    // With the default host out of the window as well, the presenter falls back to the key window.
    host->view()->removeFromSuperview();
    BannerPresenter::showError("失败");
    EXPECT_EQ(BannerPresenter::currentBanner()->superview(), window);
}

TEST_F(OverlayTest, PopupCentresItsContentAndPlacesItsCloseButton) {
    auto& popup = Popup::shared();
    auto content = std::make_shared<View>(Rect(0, 0, 280, 240));
    popup->show(content);
    EXPECT_TRUE(popup->isShowing());
    EXPECT_EQ(popup->superview(), window);
    // The content is centred in the window: (320 − 280) / 2 = 20 across, and 164 down leaves equal
    // margins above and below the 240-point content.
    EXPECT_EQ(content->frame(), Rect(20, 164, 280, 240));
    EXPECT_TRUE(popup->closeButton()->isHidden()) << "no close button until one is placed";

    popup->setCloseButtonPlacement(PopupCloseButtonPlacement::RightCorner);
    EXPECT_FALSE(popup->closeButton()->isHidden());
    // The close button is centred on the content's top-right corner, (20 + 280, 164). The left
    // placement uses the top-left corner, (20, 164).
    EXPECT_EQ(popup->closeButton()->center(), (Point{300, 164}));
    popup->setCloseButtonPlacement(PopupCloseButtonPlacement::LeftCorner);
    EXPECT_EQ(popup->closeButton()->center(), (Point{20, 164}));

    // Full-screen content keeps the button inside the window.
    auto page = std::make_shared<View>(window->bounds());
    popup->setCloseButtonPlacement(PopupCloseButtonPlacement::RightCorner);
    popup->show(page);
    EXPECT_EQ(content->superview(), nullptr) << "showing again replaces the content";
    // On full-screen content the corner is at (320, 0), where a centred button would stick out of
    // the window, so the button is placed flush with the window's top-right corner instead.
    EXPECT_EQ(popup->closeButton()->frame(),
              Rect(320 - Popup::kCloseButtonSize, 0, Popup::kCloseButtonSize, Popup::kCloseButtonSize));

    // Tapping the close button dismisses the popup and detaches it and its content, but the chosen
    // placement is kept for the next show.
    EXPECT_TRUE(driver.tapView(popup->closeButton()));
    EXPECT_FALSE(popup->isShowing());
    EXPECT_EQ(popup->superview(), nullptr);
    EXPECT_EQ(popup->contentView(), nullptr);
    EXPECT_EQ(popup->closeButtonPlacement(), PopupCloseButtonPlacement::RightCorner) << "the placement stays";
}

}  // namespace
