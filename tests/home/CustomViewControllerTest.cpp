/*
 * Tests the tab bar controller that CustomViewController::create builds. It checks four navigation
 * stacks in a fixed order with their titles, and the guides tab badge taken from the "userInfo"
 * configuration. It also checks theme colours on tab items and navigation bars, and the tab bar
 * acting as the host of banners raised from a pushed screen. Each test first arranges the
 * registry, stored settings or theme, then builds and shows a fresh controller through showTabBar;
 * the tab helper casts a tab to its NavigationController.
 */
#include "home/CustomViewController.h"
#include "home/GuideViewController.h"
#include "home/ViewController.h"

#include <fstream>

#include "core/ColorModel.h"
#include "tests/support/ui/StandInScreen.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"
#include "tests/home/ShellScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

class CustomViewControllerTest : public ShellScreenTest {
protected:
    std::shared_ptr<CustomViewController> showTabBar() {
        auto tabs = CustomViewController::create();
        showWindow(tabs);
        return tabs;
    }
    // at throws on an index past the tabs, and the cast gives null for a tab that is not a
    // navigation stack.
    static std::shared_ptr<NavigationController> tab(const std::shared_ptr<CustomViewController>& tabs, int index) {
        return std::dynamic_pointer_cast<NavigationController>(tabs->viewControllers().at(index));
    }
};

TEST_F(CustomViewControllerTest, FourTabsInTheirFixedOrderEachAStackOverItsRegisteredRoot) {
    // Each tab's root is whatever the registry makes under its name; the personal centre is not registered
    // in this test, so its tab is an empty page under its title.
    ScreenRegistry::shared().registerScreen("TestViewController", [](const Value&) {
        auto screen = std::make_shared<ViewController>();
        screen->setTitle("tests tab");
        return screen;
    });
    // Not the first visit: home's side menu would cover the tab bar.
    UserDefaults::standard().setObject("showLeft", Value("YES"));
    auto tabs = showTabBar();

    ASSERT_EQ(tabs->viewControllers().size(), 4u);
    const std::string titles[] = {"练习", "测验", "指南", "个人"};
    for (int i = 0; i < 4; ++i) {
        auto navigation = tab(tabs, i);
        ASSERT_NE(navigation, nullptr);
        EXPECT_EQ(navigation->tabBarItem()->title(), titles[i]);
        auto root = navigation->viewControllers().at(0);
        // Every root opts out of automatic scroll insets, and every bar is opaque.
        EXPECT_FALSE(root->automaticallyAdjustsScrollViewInsets());
        EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
    }
    EXPECT_NE(std::dynamic_pointer_cast<home::ViewController>(tab(tabs, 0)->viewControllers().at(0)), nullptr);
    EXPECT_EQ(tab(tabs, 1)->viewControllers().at(0)->title(), "tests tab");
    EXPECT_NE(std::dynamic_pointer_cast<GuideViewController>(tab(tabs, 2)->viewControllers().at(0)), nullptr);
    EXPECT_EQ(tab(tabs, 3)->viewControllers().at(0)->title(), "个人");
    // The first tab is selected at start.
    EXPECT_EQ(tabs->selectedIndex(), 0);
    for (const std::string& title : titles) EXPECT_TRUE(driver.shows(title)) << title;
}

TEST_F(CustomViewControllerTest, GuidesBadgeShowsAPositiveNewMsgOnly) {
    struct Case {
        Value newMsg;  // missing: no such key; null: no userInfo file at all
        std::optional<std::string> badge;
    };
    // Only a positive count, as a number or as numeric text, becomes the badge text; zero,
    // negatives, non-numeric text and a missing value show none.
    const Case cases[] = {
        {5, "5"},
        {"5", "5"},
        {"12", "12"},
        {0, std::nullopt},
        {"0", std::nullopt},
        {-3, std::nullopt},
        {"abc", std::nullopt},
        {Value(), std::nullopt},
        {Value::null(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newMsg.text());
        // The configuration is removed each round so that one case's file cannot leak into the
        // next.
        AppUtils::removeConfigureWithName("userInfo");
        if (!c.newMsg.isNull()) {
            AppUtils::setConfigure("userInfo", Value::dictionary({{"registered", "1"}, {"new_msg", c.newMsg}}));
        }
        auto tabs = showTabBar();
        EXPECT_EQ(tab(tabs, CustomViewController::kGuidesTabIndex)->tabBarItem()->badgeValue(), c.badge);
        // The other three tabs never carry a badge.
        for (int other : {0, 1, 3}) EXPECT_FALSE(tab(tabs, other)->tabBarItem()->badgeValue());
    }
}

TEST_F(CustomViewControllerTest, TabItemsAndBarsWearTheTheme) {
    // fontcolor_5 becomes the selected tab title colour, fontcolor_1 the bar title colour and
    // bgcolor_1 the bar background, as the checks below show.
    ColorConfig::shared().setColorModel(ColorModel::colorWithDict(
        Value::dictionary({{"fontcolor_5", "00aa00"}, {"fontcolor_1", "ffffff"}, {"bgcolor_1", "3366cc"}})));
    // Tab pictures of our own, so the test does not hang on the bundle's artwork.
    Image::setResourceDirectory(home.path());
    for (const char* name : {"lx_n", "lx"}) {
        std::ofstream(home.path() + "/" + name + ".png", std::ios::binary)
            << Image::withColor(Color::black())->pngData();
    }
    auto tabs = showTabBar();
    // Cleared right after create, so later images come from the bundle again.
    Image::setResourceDirectory("");
    auto item = tab(tabs, 0)->tabBarItem();
    // Unselected tab pictures are drawn as templates, and selected ones in their own colours.
    EXPECT_EQ(item->imageRendering(), ImageRendering::Template);
    EXPECT_EQ(item->selectedImageRendering(), ImageRendering::Original);
    EXPECT_EQ(item->selectedTitleColor(), Color::fromHex(0x00aa00));

    auto bar = tab(tabs, 3)->navigationBar();
    EXPECT_EQ(bar->titleColor(), Color::white());
    ASSERT_NE(bar->backgroundImage(), nullptr);
    EXPECT_EQ(bar->backgroundImage()->pixelColor(0, 0), Color::fromHex(0x3366cc));
}

TEST_F(CustomViewControllerTest, BannersOfAPushedScreenShowAtTheTopOfTheTabBarAfterTheLookup) {
    // Maps the "loadfail" key to its text, so the error banner shows the translation.
    Localization::setTable({{"loadfail", "加载失败"}});
    // Home's own requests (and their banners) are not under test here.
    ScreenRegistry::shared().registerScreen("ViewController", [](const Value& inputs) {
        return std::make_shared<StandInScreen>("ViewController", inputs);
    });
    auto tabs = showTabBar();
    auto pushed = std::make_shared<ViewController>();
    // Pushed onto the second tab without animation.
    tab(tabs, 1)->pushViewController(pushed, false);

    // A screen reaches the banners through its own tab bar controller.
    auto host = std::dynamic_pointer_cast<BannerHost>(pushed->tabBarController());
    ASSERT_NE(host, nullptr);
    // The error goes by key and is shown translated; the success message goes by its own text.
    host->showErrorMessage("loadfail");
    host->showSuccessMessage("已保存");
    // Running the pending main-loop work puts both banners on screen.
    RunLoop::main().runPending();

    auto banner = BannerPresenter::currentBanner();
    ASSERT_NE(banner, nullptr);
    // The current banner sits in the tab bar's own view.
    EXPECT_EQ(banner->superview(), tabs->view());
    // Both banners are recorded in order, error first, and the error has an empty subtitle.
    ASSERT_EQ(driver.banners().size(), 2u);
    EXPECT_EQ(driver.banners()[0].kind, BannerKind::Error);
    EXPECT_EQ(driver.banners()[0].title, "加载失败");
    EXPECT_EQ(driver.banners()[0].subtitle, "");
    EXPECT_EQ(driver.banners()[1].kind, BannerKind::Success);
    EXPECT_EQ(driver.banners()[1].title, "已保存");
    // Banners raised straight through the presenter land on the tab bar too.
    EXPECT_EQ(BannerPresenter::defaultHost(), tabs);
}

}  // namespace
