/*
 * Exercises ScreenDriver, which acts on the shown window the way a user would. It finds only the
 * texts actually visible, then taps, drags, types and swipes, answers alerts and sheets, follows
 * web links and steps a manual clock. Most tests call showScreen to put a white DriverSampleScreen
 * in a key window, add plain views to it and drive it through the fixture's driver. Each test
 * checks both the effect and the message a failed DriverResult carries. Those messages are
 * compared in full or by substring, so their wording is part of what is tested. Timers,
 * animations, transitions and banners move only when advance is called.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/automation/ScreenWalker.h"
#include "tests/ui/ControllerTestFixture.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

// Named outside the anonymous namespace: the dump shows the screen's type name.
class DriverSampleScreen : public ViewController {
public:
    explicit DriverSampleScreen(std::string title) { setTitle(std::move(title)); }
    void viewDidLoad() override { view()->setBackgroundColor(Color::white()); }
};

namespace {

// A label with the given text and frame, not yet added to any view.
std::shared_ptr<Label> label(const std::string& text, Rect frame) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    return l;
}

// The action is moved into the button's target and runs on TouchUpInside only; references it
// captures must stay valid while the button can be tapped.
std::shared_ptr<Button> button(const std::string& title, Rect frame, std::function<void()> action) {
    auto b = std::make_shared<Button>(frame, ButtonType::System);
    b->setTitle(title);
    b->addTarget(ControlEvent::TouchUpInside,
                 [action = std::move(action)](const std::shared_ptr<Control>&) { action(); });
    return b;
}

class ScreenDriverTest : public ControllerTestFixture {
protected:
    // A white screen in a visible key window, its view ready for test content.
    std::shared_ptr<View> showScreen() {
        // Each call replaces both fields, so only the most recent screen and window stay reachable
        // from the fixture.
        screenController = std::make_shared<DriverSampleScreen>("");
        window = showWindow(screenController);
        return screenController->view();
    }

    std::shared_ptr<DriverSampleScreen> screenController;
    std::shared_ptr<Window> window;
    // Default-constructed and never handed a window, yet the tests use it on windows shown later,
    // so it acts on whatever is on screen at each call.
    ScreenDriver driver;
};

TEST_F(ScreenDriverTest, FindsOnlyWhatTheScreenShows) {
    auto root = showScreen();
    root->addSubview(label("可见", Rect(10, 100, 100, 20)));
    auto hidden = label("隐藏", Rect(10, 130, 100, 20));
    hidden->setHidden(true);
    auto clear = label("透明", Rect(10, 160, 100, 20));
    clear->setAlpha(0);
    // The clip view is 50 points wide and its label starts at x 60, wholly outside, so clipping
    // removes all of it.
    auto clip = std::make_shared<View>(Rect(10, 190, 50, 20));
    clip->setClipsToBounds(true);
    clip->addSubview(label("裁掉", Rect(60, 0, 50, 20)));
    auto covered = label("被遮住", Rect(10, 220, 100, 20));
    // The white cover spans y 215–255 over the label at 220–240 and is added after it, so it lies
    // on top.
    auto cover = std::make_shared<View>(Rect(0, 215, 320, 40));
    cover->setBackgroundColor(Color::white());
    // Add order matters: cover follows covered so it is drawn above it. The two settings labels
    // test exact matching against matching on part of a text.
    for (const auto& v : std::vector<std::shared_ptr<View>>{
             hidden, clear, clip, label("屏幕外", Rect(400, 100, 80, 20)), covered, cover,
             label("设置中心", Rect(10, 300, 100, 20)), label("设置", Rect(10, 330, 100, 20))})
        root->addSubview(v);

    EXPECT_TRUE(driver.find("可见"));
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"隐藏", "hidden"},
        {"透明", "hidden"},
        {"裁掉", "off screen or clipped away"},
        {"屏幕外", "off screen or clipped away"},
        {"被遮住", "covered by View"},
    };
    // For each unseen label the default visibility finds nothing while Visibility::Any still finds
    // it. A tap fails with its reason: alpha 0 is reported as hidden, and clipping as off screen.
    for (const auto& c : cases) {
        EXPECT_EQ(driver.find(c.text), nullptr) << c.text;
        EXPECT_TRUE(driver.find(c.text, Visibility::Any)) << c.text;
        DriverResult tap = driver.tap(c.text);
        EXPECT_FALSE(tap) << c.text;
        EXPECT_NE(tap.message().find(c.why), std::string::npos) << tap.message();
    }
    // Exact text first; a part of a text only when nothing matches exactly.
    EXPECT_EQ(driver.findAll("设置").size(), 1u);
    // "中心" matches no text exactly, so the label whose text contains it is returned.
    EXPECT_EQ(ScreenWalker::textOf(*driver.findAll("中心").at(0)), "设置中心");
    EXPECT_EQ(driver.tap("不存在").message(), "no view shows \"不存在\"");
    // An alert's backdrop covers the whole screen.
    auto alert = std::make_shared<AlertView>("提示", "", "确定", std::vector<std::string>{});
    alert->show();
    // The label found at the start now counts as covered, while the alert's own title is found.
    EXPECT_EQ(driver.find("可见"), nullptr);
    EXPECT_TRUE(driver.find("提示"));
}

// Shared by two tests: it records link URLs, and as a text field delegate it accepts a change only
// when the replacement is empty or starts with a digit.
class Recorder : public RichTextLabelDelegate, public TextFieldDelegate {
public:
    void richTextLabelDidSelectLink(RichTextLabel&, const std::string& url) override { links.push_back(url); }
    bool textFieldShouldChangeCharacters(TextField&, TextRange, const std::string& replacement) override {
        // Only the first character is checked; in the typing test each character is offered alone,
        // so "a" is refused while the digits pass.
        return replacement.empty() || (replacement[0] >= '0' && replacement[0] <= '9');
    }
    std::vector<std::string> links;
};

TEST_F(ScreenDriverTest, TapsGoWhereAFingerWould) {
    auto root = showScreen();
    auto recorder = std::make_shared<Recorder>();
    int submitted = 0, cardTaps = 0;
    auto submit = button("提交", Rect(20, 80, 120, 44), [&] { ++submitted; });
    // Tag 7 lets tapTag reach this button without its text; tag 99 below matches no view.
    submit->setTag(7);
    auto disabled = button("禁用", Rect(160, 80, 120, 44), [] {});
    // The disabled button is visible and found, but the tap is refused with "disabled" in the
    // message.
    disabled->setEnabled(false);
    auto card = std::make_shared<View>(Rect(20, 140, 280, 50));
    card->addSubview(label("点我", Rect(10, 10, 100, 30)));
    card->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](TapGestureRecognizer&) { ++cardTaps; }));
    auto rich = std::make_shared<RichTextLabel>(Rect(20, 200, 280, 40));
    // Only the text inside the anchor is a link; tapping it sends its href to the recorder.
    rich->setText("请<a href=\"http://example.com/more\">查看详情</a>后作答");
    rich->setDelegate(recorder);
    for (const auto& v :
         std::vector<std::shared_ptr<View>>{submit, disabled, card, rich, label("说明", Rect(20, 260, 100, 20))})
        root->addSubview(v);

    EXPECT_TRUE(driver.tap("提交"));
    EXPECT_TRUE(driver.tapTag(7));
    EXPECT_EQ(submitted, 2);
    EXPECT_NE(driver.tap("禁用").message().find("disabled"), std::string::npos);
    EXPECT_TRUE(driver.tap("点我"));  // the label takes no touches: its card's recognizer does
    EXPECT_EQ(cardTaps, 1);
    EXPECT_TRUE(driver.tap("查看详情"));
    EXPECT_EQ(recorder->links, (std::vector<std::string>{"http://example.com/more"}));
    // A plain label with nothing beneath it that takes taps makes the tap fail.
    EXPECT_NE(driver.tap("说明").message().find("nothing there takes taps"), std::string::npos);
    EXPECT_EQ(driver.tapTag(99).message(), "no view is tagged 99");

    // The progress HUD takes the touches of the view it covers.
    ProgressHUD::show(root);
    EXPECT_TRUE(driver.hudVisible());
    // While shown, the HUD over root stands between the finger and the button, and the failure
    // message names ProgressHUD.
    DriverResult blocked = driver.tap("提交");
    EXPECT_FALSE(blocked);
    EXPECT_NE(blocked.message().find("ProgressHUD"), std::string::npos) << blocked.message();
    ProgressHUD::hide(root);
    EXPECT_FALSE(driver.hudVisible());
    // Once hidden, the same tap works again, taking submitted from 2 to 3.
    EXPECT_TRUE(driver.tap("提交"));
    EXPECT_EQ(submitted, 3);
}

TEST_F(ScreenDriverTest, ATapGoesThroughAViewThatTakesNoTouchesButNotThroughOneThatCovers) {
    auto root = showScreen();
    int taps = 0;
    root->addSubview(button("提交", Rect(20, 100, 120, 44), [&] { ++taps; }));
    // A clear overlay over the whole screen that takes no touches, as a hint layer does.
    auto hint = std::make_shared<View>(root->bounds());
    // With interaction off, hit testing passes through the overlay, so the tap reaches the button
    // beneath it.
    hint->setUserInteractionEnabled(false);
    root->addSubview(hint);
    ASSERT_TRUE(driver.tap("提交"));
    EXPECT_EQ(taps, 1);

    // A clear view that takes touches is in the finger's way, though the button shows through it.
    hint->setUserInteractionEnabled(true);
    DriverResult blocked = driver.tap("提交");
    // The overlay has no background, so the button still counts as visible; the hit lands on the
    // overlay, and the tap fails there instead.
    EXPECT_NE(blocked.message().find("reached View, and nothing there takes taps"), std::string::npos)
        << blocked.message();
    hint->removeFromSuperview();

    // An opaque view over the button hides it: a person cannot tap what they cannot see.
    auto cover = std::make_shared<View>(Rect(0, 90, 320, 70));
    cover->setBackgroundColor(Color::white());
    root->addSubview(cover);
    EXPECT_EQ(driver.tap("提交").message(), "\"提交\" is not visible: covered by View");
    EXPECT_EQ(taps, 1);
}

TEST_F(ScreenDriverTest, TapsByPictureByPointByPartAndByPlaceholder) {
    auto root = showScreen();
    std::vector<std::string> log;
    auto back = std::make_shared<Button>(Rect(10, 30, 40, 30));
    // The button shows only a picture, so it can be found by picture name alone.
    back->setImage(Image::named("arrow_whrite"));
    back->addTarget(ControlEvent::TouchUpInside, [&](const auto&) { log.push_back("back"); });
    auto segments = std::make_shared<SegmentedControl>(std::vector<std::string>{"全部", "错题"});
    segments->setFrame(Rect(20, 100, 280, 30));
    segments->setSelectedSegmentIndex(0);
    segments->addTarget(ControlEvent::ValueChanged, [&](const auto&) { log.push_back("segment"); });
    auto field = std::make_shared<TextField>(Rect(20, 150, 280, 40));
    field->setPlaceholder("请输入手机号");
    field->setText("138");
    for (const auto& v : std::vector<std::shared_ptr<View>>{back, segments, field}) root->addSubview(v);

    ASSERT_TRUE(driver.tapImage("arrow_whrite"));
    EXPECT_EQ(driver.tapImage("star").message(), "no view shows the picture \"star\"");
    ASSERT_TRUE(driver.tap("错题"));  // not the selected segment: its title is no view's own text
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    ASSERT_TRUE(driver.tap("请输入手机号"));  // the field shows its text, yet its placeholder still finds it
    EXPECT_TRUE(field->isFirstResponder());
    // (30, 45) lies inside the back button's frame (x 10–50, y 30–60), so a tap at that point
    // reaches it and "back" is logged a second time.
    ASSERT_TRUE(driver.tapAt(Point{30, 45}));
    EXPECT_EQ(log, (std::vector<std::string>{"back", "segment", "back"}));
    // A point left of the screen hits nothing; the message prints the point as given.
    EXPECT_EQ(driver.tapAt(Point{-5, 45}).message(), "nothing takes touches at (-5, 45)");
}

TEST_F(ScreenDriverTest, ADragFollowsTheFingerFromWhereTheTextIs) {
    auto root = showScreen();
    auto divider = label("拖动", Rect(0, 300, 320, 20));
    // Labels take no touches unless enabled, so this one must be enabled for its pan recognizer to
    // receive the drag.
    divider->setUserInteractionEnabled(true);
    double moved = 0;
    divider->addGestureRecognizer(std::make_shared<PanGestureRecognizer>([&](PanGestureRecognizer& pan) {
        // Only the translation read at Ended is kept; it must equal the drag's -120 exactly.
        if (pan.state() == GestureState::Ended) moved = pan.translationInView(pan.view()).y;
    }));
    root->addSubview(divider);
    root->addSubview(label("说明", Rect(20, 400, 100, 20)));

    ASSERT_TRUE(driver.drag("拖动", Point{0, -120}));
    EXPECT_EQ(moved, -120);
    // (70, 410) is the centre of the label's frame (x 20–120, y 400–420), where the drag starts.
    EXPECT_EQ(driver.drag("说明", Point{0, 50}).message(),
              "a drag from (70, 410) reached View, and nothing there takes drags");
}

TEST_F(ScreenDriverTest, TypingGoesToTheFirstResponderThroughItsDelegate) {
    auto root = showScreen();
    auto recorder = std::make_shared<Recorder>();
    auto field = std::make_shared<TextField>(Rect(20, 100, 280, 40));
    field->setPlaceholder("请输入手机号");
    field->setDelegate(recorder);
    root->addSubview(field);

    // Before any field is first responder there is nothing to type into.
    EXPECT_EQ(driver.typeText("1").message(), "no text input has the keyboard");
    ASSERT_TRUE(driver.tap("请输入手机号"));
    EXPECT_TRUE(field->isFirstResponder());
    // Each character is offered to the delegate in turn: "a" is refused, so the result is false
    // while the digits on both sides land, giving "1380".
    DriverResult typed = driver.typeText("138a0");
    EXPECT_FALSE(typed);  // the delegate refused the letter
    EXPECT_EQ(field->text(), "1380");
    EXPECT_TRUE(driver.deleteBackward());
    EXPECT_EQ(field->text(), "138");
    EXPECT_TRUE(driver.shows("138"));
    EXPECT_TRUE(driver.pressReturn());
}

TEST_F(ScreenDriverTest, PushAndPopWithABannerRaisedAfterThePop) {
    auto home = std::make_shared<DriverSampleScreen>("首页");
    auto detail = std::make_shared<DriverSampleScreen>("详情");
    auto navigation = NavigationController::create(home);
    // The buttons hold the navigation controller weakly. The controller owns the screens, and
    // their views own the buttons, so a strong capture would form a cycle.
    std::weak_ptr<NavigationController> weakNavigation = navigation;
    home->view()->addSubview(button("查看详情", Rect(20, 100, 280, 44), [weakNavigation, detail] {
        weakNavigation.lock()->pushViewController(detail, true);
    }));
    detail->view()->addSubview(button("保存", Rect(20, 100, 280, 44), [weakNavigation] {
        weakNavigation.lock()->popViewController(true);
        BannerPresenter::showSuccess("保存成功");
    }));
    window = showWindow(navigation);

    ASSERT_TRUE(driver.tap("查看详情"));
    // The push shows in the title stack at once, before the transition time has passed.
    EXPECT_EQ(driver.navigationTitles(), (std::vector<std::string>{"首页", "详情"}));
    driver.advance(ViewController::kTransitionDuration);
    EXPECT_FALSE(driver.shows("查看详情"));
    ASSERT_TRUE(driver.tap("保存"));
    // The pop is recorded at once, and the banner raised right after it is already current.
    EXPECT_EQ(driver.navigationTitles(), (std::vector<std::string>{"首页"}));
    auto banner = driver.currentBanner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->title, "保存成功");
    // The dump describes the banner as a line of the form "banner: <style> <title>".
    EXPECT_NE(driver.dump().find("banner: success 保存成功\n"), std::string::npos);
    driver.advance(ViewController::kTransitionDuration);
    EXPECT_TRUE(driver.shows("查看详情"));
    // The banner slides in, stays and slides out on the clock.
    driver.advance(BannerPresenter::kAnimationDuration * 2 + BannerPresenter::kDisplayDuration);
    EXPECT_FALSE(driver.currentBanner());
    // banners() keeps history, so the finished banner still counts as one.
    EXPECT_EQ(driver.banners().size(), 1u);

    // The back button carries the title of the screen below and pops.
    ASSERT_TRUE(driver.tap("查看详情"));
    driver.advance(ViewController::kTransitionDuration);
    ASSERT_TRUE(driver.tap("首页"));
    driver.advance(ViewController::kTransitionDuration);
    EXPECT_EQ(driver.navigationTitles(), (std::vector<std::string>{"首页"}));
    // A pop through the back button raises no banner, so the history stays at one.
    EXPECT_EQ(driver.banners().size(), 1u);
}

// A three-row list that records the text of every row it is told was selected, so tests can see
// which taps reached a row.
class ListScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    void viewDidLoad() override {
        table = std::make_shared<TableView>(Rect(0, 0, 320, 568));
        auto self = std::static_pointer_cast<ListScreen>(shared_from_this());
        table->setDataSource(self);
        table->setDelegate(self);
        view()->addSubview(table);
    }
    int numberOfRows(TableView&, int) override { return static_cast<int>(rows.size()); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& t, const IndexPath& path) override {
        auto cell = t.dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<TableViewCell>("row");
        cell->textLabel()->setText(rows[static_cast<std::size_t>(path.row)]);
        return cell;
    }
    void didSelectRow(TableView&, const IndexPath& path) override {
        selected.push_back(rows[static_cast<std::size_t>(path.row)]);
    }

    std::vector<std::string> rows{"甲", "乙", "丙"};
    std::vector<std::string> selected;
    std::shared_ptr<TableView> table;
};

TEST_F(ScreenDriverTest, TableRowsFollowInsertsAndDeletes) {
    auto list = std::make_shared<ListScreen>();
    window = showWindow(list);
    ASSERT_TRUE(driver.tap("乙"));
    // The model changes before insertRows, so numberOfRows already reports the new count when the
    // table asks.
    list->rows.insert(list->rows.begin(), "新的");
    list->table->insertRows({IndexPath{0, 0}}, TableViewRowAnimation::Automatic);
    // The insert shows in visibleTexts at once, despite the Automatic animation.
    EXPECT_EQ(driver.visibleTexts(), (std::vector<std::string>{"新的", "甲", "乙", "丙"}));
    // begin() + 1 removes "甲", which the insert moved to row 1.
    list->rows.erase(list->rows.begin() + 1);
    list->table->deleteRows({IndexPath{0, 1}}, TableViewRowAnimation::Fade);
    EXPECT_EQ(driver.visibleTexts(), (std::vector<std::string>{"新的", "乙", "丙"}));
    ASSERT_TRUE(driver.tap("丙"));
    ASSERT_TRUE(driver.tap("新的"));
    EXPECT_EQ(list->selected, (std::vector<std::string>{"乙", "丙", "新的"}));

    // A tap recognizer above the table that cancels its view's touches takes the tap from the row.
    int backgroundTaps = 0;
    auto tap = std::make_shared<TapGestureRecognizer>([&](TapGestureRecognizer&) { ++backgroundTaps; });
    // On the controller's view the recognizer sits above the table and cancels its view's touches,
    // so the row gets no selection and selected stays at 3.
    list->view()->addGestureRecognizer(tap);
    ASSERT_TRUE(driver.tap("乙"));
    EXPECT_EQ(backgroundTaps, 1);
    EXPECT_EQ(list->selected.size(), 3u);
    // With cancelling off both act: the background count reaches 2 and "乙" is selected again.
    tap->setCancelsTouchesInView(false);
    ASSERT_TRUE(driver.tap("乙"));
    EXPECT_EQ(backgroundTaps, 2);
    EXPECT_EQ(list->selected.back(), "乙");
}

// Records scroll-view callbacks, collapsing runs of the same event, and tracks the page a user's
// swipes would show.
class PagerLog : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView&) override { add("scroll"); }
    void scrollViewWillBeginDragging(ScrollView&) override { add("beginDrag"); }
    void scrollViewDidEndDragging(ScrollView&, bool) override { add("endDrag"); }
    void scrollViewDidEndDecelerating(ScrollView& s) override {
        add("endDecelerate");
        // Updated only when deceleration ends, which a user's swipe brings and a move by code does
        // not; offset 320 over width 320 gives page 1.
        userPage = static_cast<int>(s.contentOffset().x / s.bounds().width());
    }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { add("endAnimation"); }
    void add(const std::string& event) {
        if (events.empty() || events.back() != event) events.push_back(event);  // repeated scrolls count once
    }
    std::vector<std::string> events;
    int userPage = 0;  // what a screen following the user's swipes shows in its page indicator
};

TEST_F(ScreenDriverTest, PagerSwipedByTheUserDiffersFromOneMovedByCode) {
    auto root = showScreen();
    auto pager = std::make_shared<ScrollView>(Rect(0, 184, 320, 200));
    pager->setPagingEnabled(true);
    // Content three pages wide (960 = 3 × 320), with paging on.
    pager->setContentSize(Size{960, 200});
    for (int i = 0; i < 3; ++i)
        pager->addSubview(label("第" + std::to_string(i + 1) + "页", Rect(320.0 * i + 20, 20, 200, 30)));
    auto log = std::make_shared<PagerLog>();
    pager->setDelegate(log);
    root->addSubview(pager);

    // swipe acts on the scroll view under the screen's centre: the pager spans y 184–384, which
    // holds the centre at y 284.
    ASSERT_TRUE(driver.swipe(SwipeDirection::Left));
    EXPECT_EQ(pager->contentOffset().x, 320);
    EXPECT_EQ(log->userPage, 1);
    EXPECT_TRUE(driver.shows("第2页"));
    EXPECT_FALSE(driver.shows("第1页"));
    EXPECT_EQ(log->events.front(), "beginDrag");
    EXPECT_EQ(log->events.back(), "endDecelerate");

    // Moved by code: the content moves, but none of the user's callbacks come.
    log->events.clear();
    pager->setContentOffset(Point{640, 0}, true);
    driver.advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(log->events, (std::vector<std::string>{"scroll", "endAnimation"}));
    EXPECT_TRUE(driver.shows("第3页"));
    // userPage stays 1 because no endDecelerate came for the move by code.
    EXPECT_EQ(log->userPage, 1);

    // Past the last page the content springs back, and the settling ends on the clock; nothing scrolls
    // vertically.
    ASSERT_TRUE(driver.swipe(SwipeDirection::Left));
    // From offset 640 there is no further page, so the offset stays at 640; userPage becomes 2
    // only once the settling ends on advance.
    EXPECT_EQ(pager->contentOffset().x, 640);
    driver.advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(log->userPage, 2);
    // The pager's content is exactly as tall as its frame (200), so it cannot scroll vertically.
    EXPECT_EQ(driver.swipe(SwipeDirection::Up).message(),
              "no scroll view under the centre of the screen scrolls vertically");
}

TEST_F(ScreenDriverTest, AlertsAndSheetsAreAnsweredAsTheUserTapsTheirButtons) {
    auto root = showScreen();
    std::vector<int> answers;
    root->addSubview(button("删除", Rect(20, 100, 280, 44), [&] {
        auto alert = std::make_shared<AlertView>("提示", "确定删除吗？", "取消", std::vector<std::string>{"确定"});
        // on_click receives the button's index: the cancel title is 0 and "确定" is 1.
        alert->on_click = [&](int index) { answers.push_back(index); };
        alert->show();
    }));

    EXPECT_EQ(driver.answerAlert(0).message(), "no alert is shown");
    ASSERT_TRUE(driver.tap("删除"));
    auto shown = driver.topAlert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->buttons, (std::vector<std::string>{"取消", "确定"}));
    EXPECT_NE(driver.dump().find("alert: 提示 | 确定删除吗？ | buttons: 取消, 确定\n"), std::string::npos);
    // While the alert is shown it covers the delete button.
    EXPECT_NE(driver.tap("删除").message().find("covered by AlertView"), std::string::npos);
    // Index 2 and an unknown title both fail, because only indices 0 and 1 exist.
    EXPECT_FALSE(driver.answerAlert(2));
    EXPECT_FALSE(driver.answerAlert("好的"));
    ASSERT_TRUE(driver.answerAlert("确定"));
    EXPECT_EQ(answers, (std::vector<int>{1}));
    EXPECT_FALSE(driver.topAlert());
    ASSERT_TRUE(driver.tap("删除"));
    // A fresh alert answered by index 0, its cancel button.
    ASSERT_TRUE(driver.answerAlert(0));
    EXPECT_EQ(answers, (std::vector<int>{1, 0}));

    auto sheet = std::make_shared<ActionSheet>("", "取消", "删除笔记", std::vector<std::string>{"编辑"});
    int chosen = -1;
    sheet->on_click = [&](int index) { chosen = index; };
    sheet->showInView(root);
    ASSERT_TRUE(driver.answerSheet("取消"));
    // This sheet reports its cancel title as index 2, unlike the alert, where the cancel title was
    // 0.
    EXPECT_EQ(chosen, 2);
    // Once answered the sheet is gone.
    EXPECT_EQ(driver.answerSheet(0).message(), "no action sheet is shown");
}

// A web view delegate that logs every offered URL and notes whether any came from a link click. It
// refuses any URL containing "blocked" and counts the loads that actually start.
class LinkPolicy : public WebViewDelegate {
public:
    bool shouldStartLoad(WebView&, const WebViewNavigation& navigation) override {
        offered.push_back(navigation.url);
        clicked = clicked || navigation.type == WebViewNavigationType::LinkClicked;
        return navigation.url.find("blocked") == std::string::npos;
    }
    void didStartLoad(WebView&) override { ++started; }
    std::vector<std::string> offered;
    bool clicked = false;
    int started = 0;
};

TEST_F(ScreenDriverTest, AWebViewNavigationRefusedByItsDelegateLoadsNothing) {
    TemporaryHome home;
    // Two local pages: the guide links to next.html and to blocked.html.
    std::ofstream(home.path() + "/guide.html")
        << "<html><head><title>考试指南</title></head><body>报名时间与流程说明"
           "<a href=\"next.html\">下一篇</a><a href=\"blocked.html\">外部链接</a></body></html>";
    std::ofstream(home.path() + "/next.html") << "<title>下一篇</title><body>准考证打印</body>";
    auto root = showScreen();
    auto web = std::make_shared<WebView>(Rect(0, 64, 320, 504));
    auto policy = std::make_shared<LinkPolicy>();
    web->setDelegate(policy);
    root->addSubview(web);
    web->loadRequest("file://" + home.path() + "/guide.html");
    // Loading finishes asynchronously, so the test waits for the driver to go idle before reading
    // the page.
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds));
    EXPECT_EQ(web->page().title(), "考试指南");
    EXPECT_TRUE(driver.shows("报名时间与流程说明"));
    // The count of loads started so far; a refused navigation must not raise it.
    const int started = policy->started;

    // Here the link is found by its href; below, by the text a reader sees.
    ASSERT_TRUE(driver.tapLink("blocked.html"));
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds));
    EXPECT_TRUE(policy->clicked);
    EXPECT_NE(policy->offered.back().find("blocked.html"), std::string::npos);
    EXPECT_EQ(policy->started, started);
    EXPECT_EQ(web->page().title(), "考试指南");
    // A refused navigation adds nothing to history, so there is nothing to go back to.
    EXPECT_FALSE(web->canGoBack());

    ASSERT_TRUE(driver.tapLink("下一篇"));  // by the text a reader sees
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds));
    EXPECT_EQ(web->page().title(), "下一篇");
    EXPECT_TRUE(web->canGoBack());
    EXPECT_EQ(driver.tapLink("missing.html").message(), "no link to \"missing.html\" on the page");
}

TEST_F(ScreenDriverTest, TimersAndAnimationsMoveOnlyWithTheManualClock) {
    auto root = showScreen();
    auto countdown = label("剩余 3 秒", Rect(20, 100, 200, 30));
    auto tip = label("已保存", Rect(20, 150, 200, 30));
    root->addSubview(countdown);
    root->addSubview(tip);
    std::weak_ptr<Label> weakCountdown = countdown;
    int left = 3;
    // A repeating one-second timer. The weak pointer keeps it from touching a label that has gone,
    // and it invalidates itself when the count reaches zero.
    RunLoop::main().scheduleTimer(1, true, [weakCountdown, &left](Timer& timer) {
        auto l = weakCountdown.lock();
        if (!l) return;
        l->setText("剩余 " + std::to_string(--left) + " 秒");
        if (left == 0) timer.invalidate();
    });
    bool faded = false;
    // A 0.3-second fade; its completion removes the label and records whether the animation
    // finished.
    View::animate(
        0.3, [tip] { tip->setAlpha(0); },
        [tip, &faded](bool finished) {
            tip->removeFromSuperview();
            faded = finished;
        });

    // The animation's end state shows at once; its completion waits for the clock.
    EXPECT_FALSE(driver.shows("已保存"));
    EXPECT_TRUE(driver.find("已保存", Visibility::Any));
    // Just short of 0.3 seconds, so the completion has not run yet.
    driver.advance(0.29);
    EXPECT_FALSE(faded);
    EXPECT_TRUE(driver.shows("剩余 3 秒"));
    // 0.31 seconds in total passes the fade's end, so the completion runs and the label leaves the
    // view tree.
    driver.advance(0.02);
    EXPECT_TRUE(faded);
    EXPECT_FALSE(driver.find("已保存", Visibility::Any));
    // The clock now totals 1.0, so the first tick fires and the countdown goes from 3 to 2.
    driver.advance(0.69);
    EXPECT_TRUE(driver.shows("剩余 2 秒"));
    // Two more ticks bring it to 0 and the timer stops, so later time leaves the text at 0.
    driver.advance(10);
    EXPECT_TRUE(driver.shows("剩余 0 秒"));
}

TEST_F(ScreenDriverTest, DumpListsTheScreenInReadingOrder) {
    auto settings = std::make_shared<DriverSampleScreen>("设置");
    settings->navigationItem()->setRightBarButtonItem(BarButtonItem::withTitle("完成"));
    auto navigation = NavigationController::create(settings);
    window = showWindow(navigation);
    auto root = settings->view();
    root->addSubview(button("退出登录", Rect(20, 120, 280, 44), [] {}));
    // The views are added in a different order from the one the dump lists, so the dump's order
    // comes from position, not from insertion.
    root->addSubview(label("账号", Rect(15, 80, 100, 20)));
    // A line break inside a text appears as a literal \n in the dump.
    root->addSubview(label("张三\n考生", Rect(200, 75, 100, 30)));
    // The shown HUD adds a "hud" line; the last line names the top screen's title and its type
    // name.
    ProgressHUD::show(root);
    EXPECT_EQ(driver.dump(), "screen 320x568\n"
                             "[Label] 设置\n"
                             "[Button] 完成\n"
                             "[Label] 账号\n"
                             "[Label] 张三\\n考生\n"
                             "[Button] 退出登录\n"
                             "hud\n"
                             "navigation: 设置 (DriverSampleScreen)\n");
}

}  // namespace
