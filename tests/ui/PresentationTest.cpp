/*
 * Tests modal presentation through the controller fixture: which appearance events the presenting
 * and presented screens log, in what order, where presented views sit among the window's subviews,
 * and how stacked presentations are dismissed. Each test builds screens with screen(), shows one
 * with showWindow() and checks the events taken with takeLog() after each step. For animated
 * steps, only the will-events arrive at once; advance() by the transition duration is needed
 * before the did-events and completion handlers run.
 */
#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class PresentationTest : public ControllerTestFixture {};

TEST_F(PresentationTest, AModalOutlivesTheScreenThatPresentedIt) {
    // The sign-in road: a pushed screen presents the tab bar, then leaves the stack under it.
    auto chooser = screen("Chooser");
    auto signIn = screen("SignIn");
    auto nav = NavigationController::create(chooser);
    auto window = showWindow(nav);
    nav->pushViewController(signIn, false);

    auto home = screen("Home");
    auto homeNav = NavigationController::create(home);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({homeNav});
    // Cleared so that the expected log holds only the presentation's events, not those from
    // building the stack and pushing.
    log->clear();
    signIn->presentViewController(tabs, false);
    EXPECT_EQ(takeLog(), (EventLog{"Home.didLoad", "Home.willAppear", "SignIn.willDisappear", "Home.didAppear",
                                   "SignIn.didDisappear"}));
    // The presenter recorded is the navigation controller that holds signIn, not signIn itself,
    // which is why tabs outlive it.
    EXPECT_EQ(tabs->presentingViewController(), nav);
    EXPECT_EQ(signIn->presentedViewController(), tabs);

    // Popping and releasing signIn shows the presentation keeps no strong hold on the screen that
    // asked for it, while tabs stay presented.
    nav->popViewController(false);
    std::weak_ptr<ViewController> signInGone = signIn;
    signIn.reset();
    EXPECT_TRUE(signInGone.expired());
    EXPECT_EQ(window->presentedViewControllers(), (std::vector<std::shared_ptr<ViewController>>{tabs}));
    EXPECT_EQ(window->visibleViewController(), home);
    EXPECT_EQ(nav->view()->superview(), nullptr) << "the covered stack is out of the tree";

    // Logout, from deep inside the tab bar, dismisses the whole tab bar and reveals the chooser.
    log->clear();
    home->dismissViewController(true);
    // The dismissal is animated, so only the will-events fire now and the did-events wait for
    // advance().
    EXPECT_EQ(takeLog(), (EventLog{"Home.willDisappear", "Chooser.willAppear"}));
    EXPECT_TRUE(window->presentedViewControllers().empty());
    EXPECT_EQ(nav->view()->superview(), window);
    EXPECT_EQ(tabs->view()->superview(), nullptr);
    EXPECT_EQ(tabs->presentingViewController(), nav) << "linked until the animation has ended";
    advance(ViewController::kTransitionDuration);
    EXPECT_EQ(takeLog(), (EventLog{"Home.didDisappear", "Chooser.didAppear"}));
    EXPECT_EQ(tabs->presentingViewController(), nullptr);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(PresentationTest, PresenterHearsDisappearOnlyForFullScreenPresentations) {
    // OverFullScreen leaves the presenter's view in the tree, so Root logs no disappear or appear
    // events in that pass.
    for (auto style : {ModalPresentationStyle::FullScreen, ModalPresentationStyle::OverFullScreen}) {
        const bool full = style == ModalPresentationStyle::FullScreen;
        SCOPED_TRACE(full ? "full screen" : "over full screen");
        auto root = screen("Root");
        auto window = showWindow(root);
        auto modal = screen("Modal");
        modal->setModalPresentationStyle(style);

        bool completed = false;
        root->presentViewController(modal, true, [&] { completed = true; });
        EXPECT_EQ(takeLog(), (full ? EventLog{"Modal.didLoad", "Modal.willAppear", "Root.willDisappear"}
                                   : EventLog{"Modal.didLoad", "Modal.willAppear"}));
        // Root's view leaves the window only for a full-screen presentation.
        EXPECT_EQ(root->view()->superview() != nullptr, !full);
        advance(ViewController::kTransitionDuration);
        EXPECT_TRUE(completed);
        EXPECT_EQ(takeLog(), (full ? EventLog{"Modal.didAppear", "Root.didDisappear"} : EventLog{"Modal.didAppear"}));

        modal->dismissViewController(false);
        EXPECT_EQ(takeLog(),
                  (full ? EventLog{"Modal.willDisappear", "Root.willAppear", "Modal.didDisappear", "Root.didAppear"}
                        : EventLog{"Modal.willDisappear", "Modal.didDisappear"}));
        EXPECT_EQ(root->view()->superview(), window);
        environment.restartProcess();
    }
}

TEST_F(PresentationTest, APresenterThatAlreadyPresentsIgnoresASecondRequest) {
    auto root = screen("Root");
    auto window = showWindow(root);
    auto first = screen("First");
    auto second = screen("Second");
    root->presentViewController(first, false);
    bool completed = false;
    // Root already presents First, so this request is ignored: its completion is not called and
    // nothing is added.
    root->presentViewController(second, false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(window->presentedViewControllers().size(), 1u);

    // The presented screen may present in turn; dismissing the lower one takes both away.
    first->presentViewController(second, false);
    EXPECT_EQ(window->presentedViewControllers().size(), 2u);
    EXPECT_EQ(second->presentingViewController(), first);
    log->clear();
    // Dismissing from root removes both presented screens; only the top one, Second, logs
    // disappear events, and First logs none.
    root->dismissViewController(false);
    EXPECT_EQ(takeLog(),
              (EventLog{"Second.willDisappear", "Root.willAppear", "Second.didDisappear", "Root.didAppear"}));
    EXPECT_TRUE(window->presentedViewControllers().empty());
    // Only Root's view is left in the window.
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(PresentationTest, PresentedScreensGoBelowViewsLaidOnTheWindow) {
    auto root = screen("Root");
    auto window = showWindow(root);
    auto overlay = std::make_shared<View>(window->bounds());
    window->addSubview(overlay);

    auto modal = screen("Modal");
    root->presentViewController(modal, false);
    ASSERT_EQ(window->subviews().size(), 2u);
    // Root's view has left the window, so the modal takes index 0, still below the overlay added
    // earlier.
    EXPECT_EQ(window->subviews()[0], modal->view());
    EXPECT_EQ(window->subviews()[1], overlay);

    modal->dismissViewController(false);
    // Dismissal puts Root's view back in the same place, below the overlay.
    EXPECT_EQ(window->subviews()[0], root->view());
    EXPECT_EQ(window->subviews()[1], overlay);
}

}  // namespace
