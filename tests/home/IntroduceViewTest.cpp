/*
 * Drives the guide overlay on a shell window. It opens the overlay either as the built-in
 * four-page first-launch guide or with server-supplied pages, then checks the indicator and scroll
 * content width, paging by swipe, and closing through GO NOW or by swiping onto the trailing empty
 * page. It also checks the fade timings, button frames placed from a screen anchor plus an offset,
 * what a tapped server button opens in the shared popup, and layout on two screen sizes. Both
 * fixture helpers run pending main-loop work before returning, so the overlay is on the window
 * when assertions start; timing checks step the clock with advance.
 */
#include "home/IntroduceView.h"

#include "home/ShowWebView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Popup.h"
#include "platform/ui/ScrollView.h"
#include "tests/home/ShellScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

class IntroduceViewTest : public ShellScreenTest {
protected:
    // The true flag with four page entries gives the first-launch guide: four indicator dots and a
    // GO NOW button.
    std::shared_ptr<IntroduceView> openGuide() {
        auto overlay = IntroduceView::create();
        overlay->needShowPageWithArray(Value::array({"1", "2", "3", "4"}), true);
        RunLoop::main().runPending();
        return overlay;
    }
    // Server pages go in with the flag false; each entry is a dictionary that may carry an img and
    // a btn list.
    std::shared_ptr<IntroduceView> openServerPages(const Value& pages) {
        auto overlay = IntroduceView::create();
        overlay->needShowPageWithArray(pages, false);
        RunLoop::main().runPending();
        return overlay;
    }
    // One button entry: a 10,10 offset and a 100 by 40 size from anchor A1, which the popup test
    // expects at frame (10, 10, 100, 40); the action goes under the key aciton as spelled.
    static Value button(const std::string& action, const std::string& option, const std::string& position = "A1") {
        return Value::dictionary({{"position", position},
                                  {"x", 10},
                                  {"y", 10},
                                  {"width", 100},
                                  {"height", 40},
                                  {"aciton", action},
                                  {"option", option}});
    }
    // True while any IntroduceView is among the window's views; the fade checks use it to see when
    // removal has happened.
    bool overlayOnWindow() const { return !onWindow<IntroduceView>().empty(); }
};

TEST_F(IntroduceViewTest, FirstLaunchGuideClosesFromGoNowOnItsLastPageAndPostsOneLoadSuccess) {
    showWindow();
    auto loads = record("loadsuccess");
    auto overlay = openGuide();

    ASSERT_TRUE(overlayOnWindow());
    EXPECT_TRUE(utils.hiddenPFBox());
    EXPECT_TRUE(Application::shared().isStatusBarHidden());
    ASSERT_NE(overlay->pageControl(), nullptr);
    EXPECT_EQ(overlay->pageControl()->numberOfPages(), 4);
    EXPECT_EQ(overlay->scrollView()->contentSize().width, 320 * 5);  // one empty page after the last
    // GO NOW exists once from the start but is not visible on the first page.
    EXPECT_EQ(driver.findAll("GO NOW", Visibility::Any).size(), 1u);
    EXPECT_FALSE(driver.shows("GO NOW"));

    // Three left swipes move from page 0 to page 3, the last of four, and the indicator follows
    // each step.
    for (int page = 1; page <= 3; ++page) {
        ASSERT_TRUE(driver.swipe(SwipeDirection::Left).ok());
        EXPECT_EQ(overlay->currentPhotoNum(), page);
        EXPECT_EQ(overlay->pageControl()->currentPage(), page);
    }
    ASSERT_TRUE(driver.tap("GO NOW").ok());

    // Closing posts loadsuccess exactly once, marks the guide seen and brings back the PF box and
    // the status bar.
    EXPECT_EQ(loads->size(), 1u);
    EXPECT_TRUE(guideSeen());
    EXPECT_FALSE(utils.hiddenPFBox());
    EXPECT_FALSE(Application::shared().isStatusBarHidden());
    // A second close while it fades (GO NOW tapped twice) finds the guide seen and posts nothing.
    overlay->hidden();
    EXPECT_EQ(loads->size(), 1u);

    // The overlay stays on the window for kFadeDuration: 0.05 before the end it is still there,
    // 0.05 after it is gone and has emptied its subviews.
    advance(IntroduceView::kFadeDuration - 0.05);
    EXPECT_TRUE(overlayOnWindow());
    advance(0.1);
    EXPECT_FALSE(overlayOnWindow());
    EXPECT_TRUE(overlay->subviews().empty());
}

TEST_F(IntroduceViewTest, OnePageHasNoIndicatorAndClosesWhenSwipedOntoTheEmptyPage) {
    // With the guide already marked seen, closing this overlay must post no loadsuccess.
    UserDefaults::standard().setObject("Guide", true);
    showWindow();
    auto loads = record("loadsuccess");
    auto overlay = openServerPages(Value::array({Value::dictionary({{"img", "http://127.0.0.1:9/p1.png"}})}));

    EXPECT_EQ(overlay->pageControl(), nullptr);
    // No indicator is built for one page, and the content is that page plus the empty page: 2 ×
    // 320 = 640.
    EXPECT_EQ(overlay->scrollView()->contentSize().width, 640);
    ASSERT_TRUE(driver.swipe(SwipeDirection::Left).ok());
    // Swiping onto the empty page closes with kLastPageFadeDuration, not kFadeDuration.
    advance(IntroduceView::kLastPageFadeDuration + 0.01);

    EXPECT_FALSE(overlayOnWindow());
    EXPECT_TRUE(loads->empty());  // the guide had been seen already
    EXPECT_EQ(UserDefaults::standard().objectForKey("Guide"), Value(true));
}

TEST_F(IntroduceViewTest, ButtonFrameIsItsScreenAnchorMovedByItsOffset) {
    struct Case {
        Value button;
        Rect frame;
    };
    // On the 320 by 568 screen: C3 is the bottom-right anchor (320 − 100 = 220, 568 − 60 = 508);
    // B2 the centre moved by (10, −5) to (170, 279), with text numbers parsed; A3 the top-right
    // corner (320, 0) with no offset; C1 the bottom-left (5, 523), where an unreadable width
    // becomes 0; D4 and a missing position leave the bare offset.
    const Case cases[] = {
        {Value::dictionary({{"position", "C3"}, {"x", -100}, {"y", -60}, {"width", 80}, {"height", 40}}),
         Rect(220, 508, 80, 40)},
        {Value::dictionary({{"position", "B2"}, {"x", "10"}, {"y", "-5"}, {"width", "30.5"}, {"height", 20}}),
         Rect(170, 279, 30.5, 20)},
        {Value::dictionary({{"position", "A3"}, {"width", 50}, {"height", 50}}), Rect(320, 0, 50, 50)},
        {Value::dictionary({{"position", "C1"}, {"x", 5}, {"y", -45}, {"width", "abc"}, {"height", 40}}),
         Rect(5, 523, 0, 40)},
        {Value::dictionary({{"position", "D4"}, {"x", 7}, {"y", 8}, {"width", 1}, {"height", 2}}), Rect(7, 8, 1, 2)},
        {Value::dictionary({{"x", 7}, {"y", 8}, {"width", 1}, {"height", 2}}), Rect(7, 8, 1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toJson());
        EXPECT_EQ(IntroduceView::getButtonFrameWithData(c.button), c.frame);
    }
}

TEST_F(IntroduceViewTest, HomeButtonClosesAndAnyOtherOpensItsPageInThePopupThenCloses) {
    UserDefaults::standard().setObject("Guide", true);
    struct Case {
        std::string action;
        bool opensPage;
    };
    // The home action closes without a popup; any other action, the empty one included, opens
    // option in a ShowWebView inside the shared popup.
    for (const Case& c : {Case{"home", false}, Case{"web", true}, Case{"", true}}) {
        SCOPED_TRACE("aciton \"" + c.action + "\"");
        // Hide any popup left by the previous case, without animation, so each case starts with
        // none showing.
        Popup::shared()->hide(false);
        showWindow();
        const std::string option = "http://127.0.0.1:9/offer.html";
        auto overlay = openServerPages(Value::array({Value::dictionary(
            {{"img", ""},
             {"btn", Value::array({Value::dictionary({{"position", "A1"}}), button(c.action, option)})}})}));
        // Tag 1 finds the second btn entry, the one built by button(); the first has only a
        // position.
        auto tapped = std::dynamic_pointer_cast<Button>(driver.findTag(1));
        ASSERT_NE(tapped, nullptr);
        EXPECT_EQ(tapped->frame(), Rect(10, 10, 100, 40));
        ASSERT_TRUE(driver.tapView(tapped).ok());

        auto page = std::dynamic_pointer_cast<ShowWebView>(Popup::shared()->contentView());
        EXPECT_EQ(page != nullptr, c.opensPage);
        if (page) {
            EXPECT_EQ(page->urlString(), option);
        }
        // The overlay goes after kWebPageCloseDelay plus its fade, while the popup stays open.
        advance(IntroduceView::kWebPageCloseDelay + IntroduceView::kFadeDuration + 0.01);
        EXPECT_FALSE(overlayOnWindow());
        EXPECT_EQ(Popup::shared()->isShowing(), c.opensPage);  // the page stays after the overlay has gone
    }
}

TEST_F(IntroduceViewTest, ServerButtonOpensOnlyWebAddressesInThePopup) {
    UserDefaults::standard().setObject("Guide", true);
    struct Case {
        std::string option;
        std::string loaded;
    };
    // Only the https address is loaded; the file, javascript and relative options still open the
    // popup page, but with an empty address.
    for (const Case& c : {Case{"https://127.0.0.1:9/offer.html", "https://127.0.0.1:9/offer.html"},
                          Case{"file:///etc/passwd", ""}, Case{"javascript:alert(1)", ""}, Case{"offer.html", ""}}) {
        SCOPED_TRACE(c.option);
        Popup::shared()->hide(false);
        showWindow();
        openServerPages(Value::array({Value::dictionary(
            {{"btn", Value::array({Value::dictionary({{"position", "A1"}}), button("web", c.option)})}})}));
        ASSERT_TRUE(driver.tapView(driver.findTag(1)).ok());

        auto page = std::dynamic_pointer_cast<ShowWebView>(Popup::shared()->contentView());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->urlString(), c.loaded);
        advance(IntroduceView::kWebPageCloseDelay + IntroduceView::kFadeDuration + 0.01);
    }
}

TEST_F(IntroduceViewTest, IndicatorAndGoNowSitLowerOnTheNarrowScreen) {
    struct Case {
        Size screen;
        double indicatorCentreFromBottom;
        double goNowFromBottom;
    };
    // On 320 by 568 the indicator centre is 10 points above the bottom and GO NOW 60; on 375 by
    // 667 they are 20 and 90. GO NOW is 120 by 40 and centred across the width.
    for (const Case& c : {Case{{320, 568}, 10, 60}, Case{{375, 667}, 20, 90}}) {
        SCOPED_TRACE(c.screen.width);
        Screen::main().setSize(c.screen);
        showWindow();
        auto overlay = openGuide();
        EXPECT_EQ(overlay->pageControl()->center().y, c.screen.height - c.indicatorCentreFromBottom);
        EXPECT_EQ(overlay->pageControl()->center().x, c.screen.width / 2);
        auto go = driver.find("GO NOW", Visibility::Any);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->frame(), Rect((c.screen.width - 120) / 2, c.screen.height - c.goNowFromBottom, 120, 40));
        // Closing with no delay and letting 0.01 pass clears this overlay before the next screen
        // size.
        overlay->hiddenByTime(0);
        advance(0.01);
    }
}

}  // namespace
