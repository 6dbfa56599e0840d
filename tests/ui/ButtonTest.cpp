/*
 * Checks Button behaviour through the fixture's driver and raw touches. It covers dispatch of
 * target actions by event mask, tracking and highlighting while a finger is down, surviving an
 * action that releases the button, falling back to normal-state content, and placing title and
 * image within insets and alignment. Every Button here goes on the fixture's window, except the
 * content cases, which only read computed rects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/ui/Button.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class ButtonTest : public TouchTestFixture {};

TEST_F(ButtonTest, TargetsReceiveTheSenderForTheirEventsOnly) {
    auto button = std::make_shared<Button>(Rect(20, 100, 80, 40));
    button->setTag(7);
    window->addSubview(button);
    std::vector<std::string> log;
    // The sender is the button itself, passed as its Control base, so its tag can be read inside
    // the action.
    button->addTarget(ControlEvent::TouchUpInside, [&](const std::shared_ptr<Control>& sender) {
        log.push_back("up:" + std::to_string(sender->tag()));
        EXPECT_EQ(sender, button);
    });
    // One target subscribed to two events by OR-ing them fires for either of them.
    button->addTarget(ControlEvent::TouchDown | ControlEvent::ValueChanged,
                      [&](const std::shared_ptr<Control>&) { log.push_back("down-or-value"); });

    EXPECT_TRUE(driver.tapView(button));
    // A tap sends TouchDown before TouchUpInside and never ValueChanged, so the combined target
    // logs once.
    EXPECT_EQ(log, (std::vector<std::string>{"down-or-value", "up:7"}));
    log.clear();
    button->sendActions(ControlEvent::ValueChanged);
    EXPECT_EQ(log, (std::vector<std::string>{"down-or-value"}));

    log.clear();
    button->setEnabled(false);
    // Both disabled and hidden buttons turn the tap away, and the result's message says why.
    // Neither action runs, so the log stays empty.
    EXPECT_NE(driver.tapView(button).message().find("ignored the tap (disabled)"), std::string::npos);
    button->setEnabled(true);
    button->setHidden(true);
    EXPECT_NE(driver.tapView(button).message().find("hidden"), std::string::npos);
    EXPECT_TRUE(log.empty());

    button->setHidden(false);
    // Removing TouchDown only clears that bit from the combined target: it no longer fires on a
    // tap but still fires on ValueChanged.
    button->removeTargets(ControlEvent::TouchDown);
    EXPECT_TRUE(driver.tapView(button));
    EXPECT_EQ(log, (std::vector<std::string>{"up:7"}));  // the TouchDown part went, the rest stayed
    log.clear();
    button->sendActions(ControlEvent::ValueChanged);
    EXPECT_EQ(log, (std::vector<std::string>{"down-or-value"}));
}

TEST_F(ButtonTest, TheButtonFollowsTheFingerUntilItLifts) {
    auto button = std::make_shared<Button>(Rect(20, 100, 80, 40));
    window->addSubview(button);
    std::vector<std::string> log;
    // Each target logs its event's name, with "*" added when the button is highlighted at the
    // moment the action runs.
    auto record = [&](ControlEvent event, const char* name) {
        button->addTarget(event, [&log, name, &button](const std::shared_ptr<Control>&) {
            log.push_back(std::string(name) + (button->isHighlighted() ? "*" : ""));
        });
    };
    record(ControlEvent::TouchDown, "down");
    record(ControlEvent::TouchDragInside, "inside");
    record(ControlEvent::TouchDragOutside, "outside");
    record(ControlEvent::TouchUpInside, "up-inside");
    record(ControlEvent::TouchUpOutside, "up-outside");
    record(ControlEvent::TouchCancel, "cancel");

    // Held, trembling within a tap's slop, lifted: a tap (* while highlighted).
    send(TouchPhase::Began, Point{60, 120});
    EXPECT_TRUE(button->isTracking());
    send(TouchPhase::Moved, Point{64, 126});
    send(TouchPhase::Ended, Point{64, 126});
    // A move of (4, 6) stays within the tap slop and counts as dragging inside. Highlighting is
    // already cleared by the time TouchUpInside runs, so "up-inside" has no star.
    EXPECT_EQ(log, (std::vector<std::string>{"down*", "inside*", "up-inside"}));
    EXPECT_FALSE(button->isHighlighted());

    // Dragged away and back, or lifted away from where it went down: a drag, never a tap.
    log.clear();
    send(TouchPhase::Began, Point{60, 120});
    // Leaving the slop cancels tracking at once: no drag-outside or up events follow, even after
    // the finger comes back and lifts inside.
    send(TouchPhase::Moved, Point{60, 300});
    send(TouchPhase::Moved, Point{60, 121});
    send(TouchPhase::Ended, Point{60, 121});
    send(TouchPhase::Began, Point{60, 120});
    // Lifting 15 points below where the finger went down, with no move in between, is also past
    // the slop and ends in a cancel.
    send(TouchPhase::Ended, Point{60, 135});
    EXPECT_EQ(log, (std::vector<std::string>{"down*", "cancel", "down*", "cancel"}));
    EXPECT_FALSE(button->isTracking());
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ButtonTest, AnActionMayReleaseTheButton) {
    auto holder = std::make_shared<View>(Rect(0, 0, 320, 200));
    window->addSubview(holder);
    auto button = std::make_shared<Button>(Rect(0, 0, 100, 40));
    holder->addSubview(button);
    int runs = 0;
    button->addTarget(ControlEvent::TouchUpInside, [&](const std::shared_ptr<Control>& sender) {
        sender->removeFromSuperview();
        ++runs;
    });
    std::weak_ptr<Button> weak = button;
    // After the reset, only the holder's subview list keeps the button alive. The action's
    // removeFromSuperview releases that last reference while the tap is still being handled, and
    // the tap must still finish and run the action once.
    button.reset();
    ASSERT_FALSE(weak.expired());
    EXPECT_TRUE(driver.tapAt(Point{50, 20}));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(weak.expired());
}

// Titles are set for Normal and Selected, title colours for Normal and Highlighted, and
// backgrounds for Normal and Selected. Each current* getter uses the content set for the active
// state and falls back to Normal where that state has none, which is why the disabled case reads
// normal content. The title label and displayText follow currentTitle.
TEST_F(ButtonTest, PerStateContentFallsBackToNormal) {
    Button button;
    auto normalImage = Image::withColor(Color::white());
    auto selectedImage = Image::withColor(Color::black());
    button.setTitle("正常");
    button.setTitle("选中", ControlState::Selected);
    button.setTitleColor(Color::white());
    button.setTitleColor(Color::black(), ControlState::Highlighted);
    button.setBackgroundImage(normalImage);
    button.setBackgroundImage(selectedImage, ControlState::Selected);

    struct Case {
        bool selected, highlighted, enabled;
        std::string title;
        Color color;
        std::shared_ptr<Image> background;
    } cases[] = {
        {false, false, true, "正常", Color::white(), normalImage},
        {true, false, true, "选中", Color::white(), selectedImage},
        {false, true, true, "正常", Color::black(), normalImage},
        {true, true, true, "选中", Color::black(), selectedImage},  // selected first, then highlighted
        {false, false, false, "正常", Color::white(), normalImage},
    };
    for (const auto& c : cases) {
        button.setSelected(c.selected);
        button.setHighlighted(c.highlighted);
        button.setEnabled(c.enabled);
        EXPECT_EQ(button.currentTitle(), c.title) << c.selected << c.highlighted << c.enabled;
        EXPECT_EQ(button.currentTitleColor(), c.color) << c.selected << c.highlighted << c.enabled;
        EXPECT_EQ(button.currentBackgroundImage(), c.background) << c.selected << c.highlighted << c.enabled;
        EXPECT_EQ(button.titleLabel()->text(), c.title);
        EXPECT_EQ(button.displayText(), c.title);
    }
}

TEST_F(ButtonTest, TitleAndImageSitInsideTheInsetsByAlignment) {
    TextMeasurer::setShared(std::make_shared<FixedMetricsMeasurer>());
    auto button = std::make_shared<Button>(Rect(0, 0, 100, 40));
    button->titleLabel()->setFont(Font::system(10));
    button->setTitle("abcd");                                          // 40 × 12
    button->setImage(Image::withColor(Color::black(), Size{20, 20}));  // 20 × 20 at scale 1
    // Centred: image and title together are 60 wide.
    EXPECT_EQ(button->imageRect(), Rect(20, 10, 20, 20));
    // With the button 100 wide and the content 60 wide, the image starts at 20 and the title at
    // 40. Vertically, the image sits at (40 - 20) / 2 = 10 and the title at (40 - 12) / 2 = 14.
    EXPECT_EQ(button->titleRect(), Rect(40, 14, 40, 12));

    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    button->setContentEdgeInsets(EdgeInsets{0, 5, 0, 0});
    button->setTitleEdgeInsets(EdgeInsets{0, 10, 0, 0});
    EXPECT_EQ(button->imageRect(), Rect(5, 10, 20, 20));
    // With left alignment and a left content inset of 5, the image is at 5 and ends at 25. The
    // title's own left inset of 10 moves it to 35.
    EXPECT_EQ(button->titleRect(), Rect(35, 14, 40, 12));
    button->layoutIfNeeded();
    EXPECT_EQ(button->titleLabel()->frame(), button->titleRect());

    // The common "image insets" trick of the back buttons: the image squeezed to the left.
    auto back = std::make_shared<Button>(Rect(0, 0, 40, 44));
    back->setImage(Image::withColor(Color::black(), Size{13, 23}));
    back->setImageEdgeInsets(EdgeInsets{10, 0, 10, 27});
    // The insets leave an area 40 - 27 = 13 wide and 44 - 20 = 24 high. The 13 × 23 image fits, so
    // it is centred vertically at 10 + (24 - 23) / 2 = 10.5.
    EXPECT_EQ(back->imageRect(), Rect(0, 10.5, 13, 23));
}

// The numbers trace as follows. 64 × 32 scales by 22/64 to 22 × 11, which gives y = 14 + 5.5. 16 ×
// 64 scales to 5.5 × 22, which gives x = 4 + (22 - 5.5) / 2 = 12.25. 10 × 10 keeps its size and is
// centred at 4 + 6 and 14 + 6.
TEST_F(ButtonTest, APictureShrinksToItsAreaKeepingItsProportionsButNeverGrows) {
    // A 26 × 50 button whose image insets leave a 22 × 22 area at (4, 14).
    struct Case {
        Size picture;
        Rect expected;
    } cases[] = {
        {Size{64, 64}, Rect(4, 14, 22, 22)},       // the sample service's icons
        {Size{64, 32}, Rect(4, 19.5, 22, 11)},     // wide: fits the width
        {Size{16, 64}, Rect(12.25, 14, 5.5, 22)},  // tall: fits the height
        {Size{10, 10}, Rect(10, 20, 10, 10)},      // small: its own size
    };
    for (const auto& c : cases) {
        auto star = std::make_shared<Button>(Rect(0, 0, 26, 50));
        star->setImage(Image::withColor(Color::black(), c.picture));
        star->setImageEdgeInsets(EdgeInsets{14, 4, 14, 0});
        EXPECT_EQ(star->imageRect(), c.expected) << c.picture.width << "x" << c.picture.height;
    }
}

}  // namespace
