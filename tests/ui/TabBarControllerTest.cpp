/*
 * Tests a tab bar controller that holds three navigation stacks, each rooted at a logging screen.
 * It checks which tab is shown, the order of appearance callbacks, delegate consent for taps,
 * badges and replaced items, and layout. The fixture builds the stacks in SetUp, hands them to the
 * controller and shows it in a window. Tests then change the selection either in code or by
 * tapping the bar's item buttons through the driver. RecordingTabDelegate turns each controller it
 * is asked or told about into its position, so expectations read as tab numbers.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/TabBarItem.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// Refuses only the tab whose position equals refused. The default of -1 matches no position, so
// every tab is allowed until a test sets it.
class RecordingTabDelegate : public TabBarControllerDelegate {
public:
    bool shouldSelectViewController(TabBarController& tabs, const std::shared_ptr<ViewController>& c) override {
        asked.push_back(index(tabs, c));
        // The position is looked up again rather than reused from the line above. Both lookups
        // give the same result.
        return index(tabs, c) != refused;
    }
    void didSelectViewController(TabBarController& tabs, const std::shared_ptr<ViewController>& c) override {
        selected.push_back(index(tabs, c));
    }
    // Returns the distance from the start of the list to what std::find returns. A controller
    // missing from the list yields the list's size, 3 here, instead of failing.
    static int index(TabBarController& tabs, const std::shared_ptr<ViewController>& c) {
        const auto& all = tabs.viewControllers();
        return static_cast<int>(std::find(all.begin(), all.end(), c) - all.begin());
    }
    int refused = -1;
    std::vector<int> asked;
    std::vector<int> selected;
};

class TabBarControllerTest : public ControllerTestFixture {
protected:
    void SetUp() override {
        ControllerTestFixture::SetUp();
        for (const char* name : {"Home", "Tests", "Guides"}) {
            auto root = screen(name);
            roots.push_back(root);
            auto nav = NavigationController::create(root);
            nav->setTabBarItem(std::make_shared<TabBarItem>(name, Image::withColor(Color::gray(0.5)),
                                                            Image::withColor(Color::black())));
            navs.push_back(nav);
        }
        // The tabs are set before the window is shown, so the first test can expect tab 0's view
        // to be loaded and tab 1's not.
        tabs->setViewControllers({navs[0], navs[1], navs[2]});
        window = showWindow(tabs);
    }

    // A finger on the tab bar's button for that tab.
    DriverResult tapTab(int index) {
        // at() throws std::out_of_range for a tab with no button, rather than reading past the
        // end.
        return driver.tapView(tabs->tabBar()->itemButtons().at(static_cast<std::size_t>(index)));
    }

    // Created at construction, so SetUp can fill it before the window shows it.
    std::shared_ptr<TabBarController> tabs = std::make_shared<TabBarController>();
    ScreenDriver driver;
    std::vector<std::shared_ptr<LoggingController>> roots;
    std::vector<std::shared_ptr<NavigationController>> navs;
    std::shared_ptr<Window> window;
};

TEST_F(TabBarControllerTest, OnlyTheSelectedTabIsShownAndSwitchingMovesTheAppearance) {
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(roots[0]->isViewLoaded());
    EXPECT_FALSE(roots[1]->isViewLoaded()) << "a tab builds its view when first shown";

    // The expected log puts the outgoing tab's willDisappear before the incoming tab loads its
    // view. Home's didDisappear comes before Tests' didAppear.
    tabs->setSelectedIndex(1);
    EXPECT_EQ(takeLog(), (EventLog{"Home.willDisappear", "Tests.didLoad", "Tests.willAppear", "Home.didDisappear",
                                   "Tests.didAppear"}));
    EXPECT_EQ(navs[1]->view()->superview(), tabs->view());
    EXPECT_EQ(navs[0]->view()->superview(), nullptr);
    EXPECT_TRUE(tabs->tabBar()->itemButtons()[1]->isSelected());
    EXPECT_FALSE(tabs->tabBar()->itemButtons()[0]->isSelected());

    // Position 7 is past the three tabs. The selection stays at 1 and no callbacks are logged.
    tabs->setSelectedIndex(7);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(takeLog(), EventLog{});
}

TEST_F(TabBarControllerTest, TheUsersChoiceAsksAndTellsTheDelegate) {
    auto delegate = std::make_shared<RecordingTabDelegate>();
    delegate->refused = 2;
    tabs->setDelegate(delegate);

    tabs->setSelectedIndex(1);
    EXPECT_TRUE(delegate->asked.empty()) << "selection in code asks nobody";

    // The delegate refuses tab 2, so the selection stays at 1 and didSelect is not called. Tab 0
    // is then asked and accepted, which is why asked holds {2, 0} but selected holds only {0}.
    ASSERT_TRUE(tapTab(2));
    EXPECT_EQ(tabs->selectedIndex(), 1) << "refused";
    ASSERT_TRUE(tapTab(0));
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(delegate->asked, (std::vector<int>{2, 0}));
    EXPECT_EQ(delegate->selected, (std::vector<int>{0}));
}

TEST_F(TabBarControllerTest, ChoosingTheShownTabAgainTakesItsStackToTheRoot) {
    // The stack on tab 0 is two deep before the tap. Tapping tab 0 while it is already shown pops
    // it back to one.
    navs[0]->pushViewController(screen("Detail"), false);
    ASSERT_TRUE(tapTab(0));
    EXPECT_EQ(navs[0]->viewControllers().size(), 1u);
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

TEST_F(TabBarControllerTest, BadgesAndItemsShowAsTheyChange) {
    const auto& bar = tabs->tabBar();
    EXPECT_TRUE(bar->badgeLabel(2)->isHidden());

    // A badge value shows the label with that text. std::nullopt hides it again.
    navs[2]->tabBarItem()->setBadgeValue("5");
    EXPECT_FALSE(bar->badgeLabel(2)->isHidden());
    EXPECT_EQ(bar->badgeLabel(2)->text(), "5");
    navs[2]->tabBarItem()->setBadgeValue(std::nullopt);
    EXPECT_TRUE(bar->badgeLabel(2)->isHidden());

    auto item = std::make_shared<TabBarItem>("指南", nullptr, nullptr);
    item->setSelectedTitleColor(Color::fromHex(0xf68e42));
    // Replacing the item on a controller updates the bar's item and button at the same position.
    navs[2]->setTabBarItem(item);
    EXPECT_EQ(bar->items()[2], item);
    EXPECT_EQ(bar->itemButtons()[2]->displayText(), "指南");
    tabs->setSelectedIndex(2);
    EXPECT_EQ(bar->itemButtons()[2]->currentTitleColor(), Color::fromHex(0xf68e42));
}

TEST_F(TabBarControllerTest, ScreensFindTheirTabBarControllerThroughTheirStack) {
    auto detail = screen("Detail");
    navs[1]->pushViewController(detail, false);
    EXPECT_EQ(detail->tabBarController(), tabs);
    EXPECT_EQ(detail->navigationController(), navs[1]);
    // 568 - 49 = 519: a 49-point bar sits at the bottom of the 320 × 568 screen.
    EXPECT_EQ(tabs->tabBar()->frame(), Rect(0, 568 - 49, 320, 49));
    EXPECT_EQ(navs[0]->view()->frame(), Rect(0, 0, 320, 568)) << "a translucent bar lets content run under it";
}

}  // namespace
