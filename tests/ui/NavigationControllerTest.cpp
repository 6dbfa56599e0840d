/*
 * Drives NavigationController through the fixture's logging screens, ScreenDriver gestures and
 * timed advance calls. It checks the order of appearance hooks, which views are attached, when
 * back swipes pop, and how the navigation bar lays out its back button, title and items. Screens
 * come from screen(name), whose hooks log entries such as "B.didLoad"; the tests rely on takeLog
 * returning only what was logged since the previous take. Most tests keep the window from
 * showWindow in a local so the stack is on screen, and the last test shows that nothing loads
 * before that. Table tests build a fresh stack per case and call environment.restartProcess at its
 * end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/BannerPresenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class NavigationControllerTest : public ControllerTestFixture {
protected:
    // Performs taps and drags; dragFrom takes a start point and a displacement and reports whether
    // the gesture ran.
    ScreenDriver driver;
};

using Screens = std::vector<std::shared_ptr<LoggingController>>;

// One row of the hook-order table. The stack is A plus pushedBefore more screens, then action
// runs. atOnce holds the hooks logged during the call, and afterAnimation those logged once the
// transition ends, which is empty for plain actions.
struct LifecycleCase {
    const char* name;
    int pushedBefore;  // screens B, C, ... pushed without animation before the action
    std::function<void(NavigationController&, const Screens&)> action;
    // Whether the action must leave the controller transitioning right after the call.
    bool animated;
    EventLog atOnce;
    EventLog afterAnimation;
};

TEST_F(NavigationControllerTest, AppearanceHooksRunInThePhonesOrder) {
    const std::vector<LifecycleCase> cases = {
        {"push animated",
         0,
         [](auto& nav, const Screens& s) { nav.pushViewController(s[1], true); },
         true,
         {"B.didLoad", "A.willDisappear", "B.willAppear"},
         {"A.didDisappear", "B.didAppear"}},
        {"push plain",
         0,
         [](auto& nav, const Screens& s) { nav.pushViewController(s[1], false); },
         false,
         {"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"},
         {}},
        {"pop animated",
         1,
         [](auto& nav, const Screens&) { nav.popViewController(true); },
         true,
         {"B.willDisappear", "A.willAppear"},
         {"B.didDisappear", "A.didAppear"}},
        {"pop plain",
         1,
         [](auto& nav, const Screens&) { nav.popViewController(false); },
         false,
         {"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"},
         {}},
        // The screen in the middle never shows, so it hears nothing.
        {"pop to root",
         2,
         [](auto& nav, const Screens&) { nav.popToRootViewController(true); },
         true,
         {"C.willDisappear", "A.willAppear"},
         {"C.didDisappear", "A.didAppear"}},
        {"replace top",
         1,
         [](auto& nav, const Screens& s) {
             // Replacing B with C on top loads C and runs the same disappear/appear pairs as a
             // plain push.
             nav.setViewControllers({s[0], s[2]}, false);
         },
         false,
         {"C.didLoad", "B.willDisappear", "C.willAppear", "B.didDisappear", "C.didAppear"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screens s = {screen("A"), screen("B"), screen("C")};
        auto nav = NavigationController::create(s[0]);
        auto window = showWindow(nav);
        for (int i = 1; i <= c.pushedBefore; ++i) nav->pushViewController(s[i], false);
        // Drops the hooks from showing the window and from the setup pushes, so only the action's
        // hooks are compared.
        log->clear();

        c.action(*nav, s);
        EXPECT_EQ(takeLog(), c.atOnce);
        EXPECT_EQ(nav->isTransitioning(), c.animated);
        // At 0.3 seconds nothing more may be logged; by 0.4 the did-hooks have run, so the
        // transition must end between the two.
        advance(0.3);
        EXPECT_EQ(takeLog(), EventLog{});
        advance(0.1);
        EXPECT_EQ(takeLog(), c.afterAnimation);
        EXPECT_FALSE(nav->isTransitioning());
        environment.restartProcess();
    }
}

TEST_F(NavigationControllerTest, ShowsOnlyTheTopViewAtOnceEvenWhileAnimating) {
    auto a = screen("A");
    auto b = screen("B");
    auto nav = NavigationController::create(a);
    auto window = showWindow(nav);

    nav->pushViewController(b, true);
    // The incoming view is attached and the outgoing one detached when an animated push starts,
    // not when it ends.
    EXPECT_EQ(b->view()->superview(), nav->view());
    EXPECT_EQ(a->view()->superview(), nullptr);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);

    nav->popViewController(true);
    EXPECT_EQ(a->view()->superview(), nav->view());
    EXPECT_EQ(b->view()->superview(), nullptr);
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{a}));
}

TEST_F(NavigationControllerTest, APoppedScreenReachesItsTabBarUntilThePopHasEnded) {
    auto a = screen("A");
    auto b = screen("B");
    auto nav = NavigationController::create(a);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({nav});
    auto window = showWindow(tabs);
    nav->pushViewController(b, false);

    nav->popViewController(true);
    EXPECT_TRUE(b->isMovingFromParent());
    // During an animated pop the leaving screen still reaches its tab bar controller, and
    // isMovingFromParent reports the pop.
    ASSERT_EQ(b->tabBarController(), tabs);
    // A banner raised by the leaving screen's reply handler still goes to the tab bar's view.
    BannerPresenter::showError("保存失败", "", b->tabBarController());
    ASSERT_NE(BannerPresenter::currentBanner(), nullptr);
    EXPECT_EQ(BannerPresenter::currentBanner()->superview(), tabs->view());

    // Once the transition duration has passed, B is detached from both containers and no longer
    // reports moving.
    advance(ViewController::kTransitionDuration);
    EXPECT_EQ(b->tabBarController(), nullptr);
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_FALSE(b->isMovingFromParent());
}

TEST_F(NavigationControllerTest, APlainPopLetsGoAtOnce) {
    auto a = screen("A");
    auto b = screen("B");
    auto nav = NavigationController::create(a);
    auto window = showWindow(nav);
    nav->pushViewController(b, false);

    // A plain pop returns the popped screen and detaches it at once.
    EXPECT_EQ(nav->popViewController(false), b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(nav->popViewController(false), nullptr) << "the root stays";
}

TEST_F(NavigationControllerTest, BackSwipePopsUnlessTheTopScreenOrTheMomentForbidsIt) {
    struct Case {
        const char* name;
        bool pushSecond;
        bool disableOnTop;
        bool systemSwipe;
        bool midTransition;
        Point from;
        Point drag;
        bool pops;
    };
    // The bar is 320 wide, so a third is about 107: drags of 120 and 200 pop and 90 does not. A
    // drag must also run mostly rightward, so {120, 200} fails, as does any leftward drag.
    const Point edge{5, 300}, middle{160, 300};
    const Case cases[] = {
        {"from the left edge", true, false, false, false, edge, {200, 10}, true},
        {"from anywhere", true, false, false, false, middle, {120, 0}, true},
        {"short of a third of the width", true, false, false, false, middle, {90, 0}, false},
        {"to the left", true, false, false, false, middle, {-150, 0}, false},
        {"mostly down", true, false, false, false, middle, {120, 200}, false},
        {"root alone", false, false, false, false, edge, {200, 0}, false},
        {"screen switched it off", true, true, false, false, edge, {200, 0}, false},
        {"switched off, the phone's own edge swipe still pops", true, true, true, false, edge, {200, 0}, true},
        {"switched off, the phone's own swipe only from the edge", true, true, true, false, middle, {150, 0}, false},
        {"push still animating", true, false, false, true, edge, {200, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = screen("A");
        auto b = screen("B");
        auto nav = NavigationController::create(a);
        auto window = showWindow(nav);
        // midTransition makes the push animated, so the drag lands while that push is still
        // running.
        if (c.pushSecond) nav->pushViewController(b, c.midTransition);
        // The disable flag is set on B, the screen the swipe would pop.
        b->setInteractivePopDisabled(c.disableOnTop);
        nav->setSystemBackSwipeEnabled(c.systemSwipe);

        driver.dragFrom(c.from, c.drag);
        // A is expected on top when the swipe pops or when B was never pushed; otherwise B stays.
        EXPECT_EQ(nav->topViewController(), c.pops || !c.pushSecond ? std::shared_ptr<ViewController>(a) : b);
        // Lets any pop animation finish before the process is restarted.
        advance(1);
        environment.restartProcess();
    }
}

TEST_F(NavigationControllerTest, ASidewaysPagerKeepsItsDragsFromTheBackSwipeButThoseFromTheLeftEdge) {
    auto a = screen("A");
    auto b = screen("B");
    auto nav = NavigationController::create(a);
    auto window = showWindow(nav);
    nav->pushViewController(b, false);
    auto pager = std::make_shared<ScrollView>(Rect(0, 100, 320, 200));
    pager->setPagingEnabled(true);
    pager->setContentSize(Size{640, 200});
    // The pager starts on its second page of two, so a rightward drag has a page to turn back to.
    pager->setContentOffset(Point{320, 0});
    b->view()->addSubview(pager);

    // The drag starts at x 100, outside the edge strip, and inside the pager's y range of 100 to
    // 300, so the pager takes it instead of the back swipe.
    ASSERT_TRUE(driver.dragFrom(Point{100, 200}, Point{200, 0}));
    EXPECT_EQ(pager->contentOffset().x, 0) << "the pager turned back a page";
    EXPECT_EQ(nav->topViewController(), b);
    ASSERT_TRUE(driver.dragFrom(Point{100, 400}, Point{200, 0}));  // below the pager
    EXPECT_EQ(nav->topViewController(), a);

    // From the edge, over the pager: the back swipe decides first.
    advance(1);
    // B is pushed again after the pop finished, and the pager is reset to its second page.
    nav->pushViewController(b, false);
    pager->setContentOffset(Point{320, 0});
    // Starts 5 points inside the edge strip and over the pager; the back swipe must win and leave
    // the pager at 320.
    ASSERT_TRUE(driver.dragFrom(Point{NavigationController::kEdgeWidth - 5, 200}, Point{200, 0}));
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_EQ(pager->contentOffset().x, 320) << "the pager kept its page";
}

TEST_F(NavigationControllerTest, ALongBackTitleIsShortenedThenDroppedButTheChevronStaysWhateverTheTitleView) {
    enum class Back { Whole, Shortened, ChevronOnly };
    struct Case {
        const char* name;
        double titleWidth;
        Back back;
        double shownWidth;  // the title view's width on the bar
    };
    // The back title is whole, shortened or dropped as the title view widens. The title view keeps
    // its own width until it is as wide as the bar. Then it gives up room for a chevron with
    // 8-point margins on both sides, equally, so it stays centred: 320 - 2 × (16 + chevron width).
    const Case cases[] = {
        {"room for the whole back title", 30, Back::Whole, 30},
        {"shortened beside a wider title view", 120, Back::Shortened, 120},
        {"the chevron alone beside the news pager's segment", 240, Back::ChevronOnly, 240},
        {"a title view as wide as the bar narrows for the chevron", 320, Back::ChevronOnly,
         320 - 2 * (8 + NavigationBar::kBackChevronWidth + 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = screen("A");
        a->setTitle("初级会计实务");
        auto b = screen("B");
        auto segment = std::make_shared<View>(Rect(0, 0, c.titleWidth, 30));
        b->navigationItem()->setTitleView(segment);
        auto nav = NavigationController::create(a);
        auto window = showWindow(nav);
        nav->pushViewController(b, false);
        const auto& bar = nav->navigationBar();
        bar->layoutIfNeeded();

        EXPECT_EQ(segment->frame().size, (Size{c.shownWidth, 30}));
        EXPECT_DOUBLE_EQ(segment->frame().midX(), bar->bounds().midX());
        const auto back = bar->backButton();
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->isHidden());
        EXPECT_GE(back->frame().width(), NavigationBar::kBackChevronWidth) << "the chevron has its room";
        EXPECT_LE(back->frame().maxX(), segment->frame().minX()) << "the back button stays clear of the title";
        // A dropped back title leaves the button showing with an empty title; it is not hidden.
        EXPECT_EQ(back->currentTitle(), c.back == Back::ChevronOnly ? "" : "初级会计实务");
        // Shortened means narrower than the button's natural width at the bar's full size; whole
        // means at least that wide.
        if (c.back != Back::ChevronOnly)
            EXPECT_EQ(back->frame().width() < back->sizeThatFits(Size{320, 44}).width, c.back == Back::Shortened);
        EXPECT_TRUE(driver.tapView(back));
        EXPECT_EQ(nav->topViewController(), a) << "the chevron alone still goes back";
        environment.restartProcess();
    }
}

TEST_F(NavigationControllerTest, TheBackButtonTakesTheBarsTintElseItsTitleColour) {
    auto a = screen("A");
    auto nav = NavigationController::create(a);
    auto window = showWindow(nav);
    nav->pushViewController(screen("B"), false);
    const auto& bar = nav->navigationBar();
    ASSERT_NE(bar->backButton(), nullptr);
    // With no tint and no title colour set, the back button uses rgb(0, 122, 255).
    EXPECT_EQ(bar->backButton()->currentTitleColor(), Color::rgb(0, 122, 255)) << "the system's blue by default";
    bar->setTitleTextAttributes(std::nullopt, Color::white());
    EXPECT_EQ(bar->backButton()->currentTitleColor(), Color::white()) << "it reads where the app's title reads";
    bar->setTintColor(Color::rgb(255, 200, 0));
    // A tint set on the bar wins over the title colour.
    EXPECT_EQ(bar->backButton()->currentTitleColor(), Color::rgb(255, 200, 0));
}

TEST_F(NavigationControllerTest, ALongTitleSlidesIntoTheRoomBesideTheBackButtonBeforeItIsCut) {
    auto a = screen("A");
    a->setTitle("返回");
    auto b = screen("B");
    b->setTitle("货币资金 错题巩固练习");
    auto nav = NavigationController::create(a);
    auto window = showWindow(nav);
    nav->pushViewController(b, false);
    const auto& bar = nav->navigationBar();
    bar->layoutIfNeeded();
    const auto title = bar->titleLabel();
    // The title's natural width, with no room taken by the back button.
    const double wanted = title->sizeThatFits(Size{320, 44}).width;
    // Guards the premise: the title must fit between the back button and the bar's right edge with
    // 16 to spare.
    ASSERT_LT(wanted, 320 - bar->backButton()->frame().maxX() - 16) << "the case needs a title that fits beside it";
    EXPECT_GE(title->frame().width(), wanted) << "not cut while the bar has room";
    EXPECT_GE(title->frame().minX(), bar->backButton()->frame().maxX());
    EXPECT_LE(title->frame().maxX(), 320);

    b->setTitle("短");
    bar->layoutIfNeeded();
    // With room on both sides, a short title centres on the bar, at x 160 of 320.
    EXPECT_DOUBLE_EQ(title->frame().midX(), 160) << "a short title stays centred";
}

TEST_F(NavigationControllerTest, BarShowsTheTopItemWithABackButtonUnlessALeftItemReplacesIt) {
    auto a = screen("A");
    a->setTitle("首页");
    auto b = screen("B");
    b->setTitle("详情");
    auto nav = NavigationController::create(a);
    auto window = showWindow(nav);
    const auto& bar = nav->navigationBar();
    EXPECT_EQ(bar->titleLabel()->text(), "首页");
    // The root screen has nothing to go back to, so no back button is made.
    EXPECT_EQ(bar->backButton(), nullptr);

    nav->pushViewController(b, false);
    EXPECT_EQ(bar->titleLabel()->text(), "详情");
    ASSERT_NE(bar->backButton(), nullptr);
    EXPECT_EQ(bar->backButton()->currentTitle(), "首页");

    bool tapped = false;
    auto arrow = std::make_shared<Button>(Rect(0, 0, 13, 23));
    arrow->addTarget(ControlEvent::TouchUpInside, [&](const auto&) { tapped = true; });
    b->navigationItem()->setLeftBarButtonItem(BarButtonItem::withCustomView(arrow));
    // A left item takes the back button's place, and its custom view becomes a subview of the bar.
    EXPECT_EQ(bar->backButton(), nullptr);
    ASSERT_EQ(bar->leftViews().size(), 1u);
    EXPECT_EQ(bar->leftViews()[0], arrow);
    EXPECT_EQ(arrow->superview(), bar);
    ASSERT_TRUE(driver.tapView(arrow));
    EXPECT_TRUE(tapped);

    b->navigationItem()->setLeftBarButtonItem(nullptr);
    // Clearing the left item brings the back button back and detaches the custom view.
    ASSERT_NE(bar->backButton(), nullptr);
    EXPECT_TRUE(driver.tapView(bar->backButton()));
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_EQ(arrow->superview(), nullptr);
}

TEST_F(NavigationControllerTest, AWideTitleViewIsFittedBetweenTheItemsSoTheBackArrowStaysUncovered) {
    auto a = screen("A");
    auto nav = NavigationController::create(a);
    auto window = showWindow(nav);
    auto arrow = std::make_shared<Button>(Rect(0, 0, 13, 23));
    a->navigationItem()->setLeftBarButtonItem(BarButtonItem::withCustomView(arrow));
    auto title = std::make_shared<Label>(Rect(0, 0, 320, 44));
    a->navigationItem()->setTitleView(title);
    const auto& bar = nav->navigationBar();
    bar->layoutIfNeeded();

    // The 320-wide label is narrowed to sit right of the arrow while staying centred on the bar.
    EXPECT_GE(title->frame().minX(), arrow->frame().maxX());
    EXPECT_DOUBLE_EQ(title->frame().midX(), bar->bounds().midX());
}

TEST_F(NavigationControllerTest, ATitleViewSetBeforeTheBarHasItsWidthKeepsItsOwnWidth) {
    auto a = screen("A");
    auto nav = NavigationController::create(a);
    auto segment = std::make_shared<View>(Rect(0, 0, 160, 30));
    a->navigationItem()->setTitleView(segment);  // the bar is not laid out yet: no room at all
    const auto& bar = nav->navigationBar();
    // Before layout the bar has no width, so the title view is squeezed to 0. The 160 it asked for
    // comes back once the bar is laid out.
    EXPECT_EQ(segment->frame().width(), 0);

    auto window = showWindow(nav);
    bar->layoutIfNeeded();
    EXPECT_EQ(segment->frame().size, (Size{160, 30}));
    EXPECT_DOUBLE_EQ(segment->frame().midX(), bar->bounds().midX());
}

TEST_F(NavigationControllerTest, TitleAndImageItemsRunTheirActionWhenTapped) {
    auto a = screen("A");
    auto nav = NavigationController::create(a);
    auto window = showWindow(nav);
    int taps = 0;
    auto item = BarButtonItem::withTitle("完成", [&] { ++taps; });
    a->navigationItem()->setRightBarButtonItem(item);

    const auto& right = nav->navigationBar()->rightViews();
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0]->displayText(), "完成");
    auto button = std::dynamic_pointer_cast<Button>(right[0]);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(driver.tapView(button));
    EXPECT_EQ(taps, 1);
    // Right items are placed in the right half of the bar.
    EXPECT_GT(right[0]->frame().minX(), nav->navigationBar()->bounds().width() / 2);
}

TEST_F(NavigationControllerTest, BarFollowsEachAppearingScreensPreferenceAndContentSitsBelowAnOpaqueBar) {
    auto a = screen("A");
    auto b = screen("B");
    b->setPrefersNavigationBarHidden(true);
    auto nav = NavigationController::create(a);
    nav->navigationBar()->setTranslucent(false);
    auto window = showWindow(nav);
    // With an opaque bar, content starts below the 20-point status area and the 44-point bar, 64
    // in all, on a 320 × 568 screen.
    EXPECT_EQ(a->view()->frame(), Rect(0, 64, 320, 568 - 64));
    EXPECT_EQ(nav->navigationBar()->frame(), Rect(0, 20, 320, 44));

    nav->pushViewController(b, true);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(nav->navigationBar()->isHidden());
    // With the bar hidden, B takes the whole screen.
    EXPECT_EQ(b->view()->frame(), Rect(0, 0, 320, 568));

    // Hidden by hand, the bar comes back with the next screen that wants it.
    nav->popViewController(true);
    // Popping to A, which does not ask to hide the bar, shows the bar again.
    EXPECT_FALSE(nav->isNavigationBarHidden());
    nav->setNavigationBarHidden(true);
    nav->pushViewController(screen("C"), false);
    EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST_F(NavigationControllerTest, TabBarHidesWhileAPushedScreenAsksForIt) {
    auto a = screen("A");
    auto b = screen("B");
    b->setHidesBottomBarWhenPushed(true);
    auto nav = NavigationController::create(a);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({nav});
    auto window = showWindow(tabs);
    EXPECT_FALSE(tabs->tabBar()->isHidden());

    nav->pushViewController(b, true);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    nav->pushViewController(screen("C"), false);
    EXPECT_TRUE(tabs->tabBar()->isHidden()) << "screens above one that hides it keep it hidden";
    nav->popToRootViewController(true);
    // Back at the root, no screen on the stack asks to hide the tab bar, so it shows again.
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(NavigationControllerTest, AStackBuiltOffScreenAppearsWhenShown) {
    auto a = screen("A");
    auto b = screen("B");
    auto nav = NavigationController::create(a);
    nav->pushViewController(b, true);
    // Pushing on a stack that is not shown neither loads views nor leaves an animated push
    // pending.
    EXPECT_EQ(takeLog(), EventLog{}) << "nothing loads or appears before the stack is shown";
    EXPECT_FALSE(nav->isTransitioning());

    auto window = std::make_shared<Window>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Once shown, only the top screen loads and appears; A is never loaded.
    EXPECT_EQ(takeLog(), (EventLog{"B.didLoad", "B.willAppear", "B.didAppear"}));
    EXPECT_FALSE(a->isViewLoaded());
}

}  // namespace
