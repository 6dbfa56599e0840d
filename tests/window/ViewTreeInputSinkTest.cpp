// Mouse and keyboard as the view tree's own input, without a display: a press the window cannot finish
// ends as a cancelled touch, the wheel moves the innermost scroll view that can go that way and never
// past its content, keys reach the first responder, and paste, copy and the middle button go through the
// pasteboards.

#include "platform/window/ViewTreeInputSink.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ui/MemoryPasteboard.h"
#include "platform/UsingPlatform.h"

namespace {

class ViewTreeInputSinkTest : public ::testing::Test {
protected:
    void SetUp() override { window->makeKeyAndVisible(); }

    TestEnvironment environment;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 320, 568));
    ViewTreeInputSink sink;
};

TEST_F(ViewTreeInputSinkTest, AClickTapsAndACancelledPressTapsNothing) {
    auto button = std::make_shared<Button>(Rect(20, 20, 100, 44));
    int taps = 0, cancels = 0;
    button->addTarget(ControlEvent::TouchUpInside, [&](const auto&) { ++taps; });
    button->addTarget(ControlEvent::TouchCancel, [&](const auto&) { ++cancels; });
    window->addSubview(button);

    sink.pointerPressed(Point{40, 40}, 0);
    sink.pointerCancelled(0);
    sink.pointerReleased(Point{40, 40}, 0);  // a late release finds no finger down
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(cancels, 1);

    sink.pointerPressed(Point{40, 40}, 0);
    sink.pointerPressed(Point{40, 40}, 0);  // the release of the first press never came
    sink.pointerReleased(Point{40, 40}, 0);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(cancels, 2);
}

TEST_F(ViewTreeInputSinkTest, TheWheelScrollsTheInnermostScrollViewThatCanMoveThatWayWithinItsContent) {
    auto outer = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
    outer->setContentSize(Size{320, 500});
    auto pager = std::make_shared<ScrollView>(Rect(0, 0, 320, 200));  // scrolls sideways only
    pager->setContentSize(Size{960, 200});
    outer->addSubview(pager);
    window->addSubview(outer);

    sink.wheelScrolled(Point{100, 100}, Point{0, 40}, 0);
    EXPECT_EQ(outer->contentOffset(), (Point{0, 40}));
    sink.wheelScrolled(Point{100, 100}, Point{40, 0}, 0);
    EXPECT_EQ(pager->contentOffset(), (Point{40, 0}));
    EXPECT_EQ(outer->contentOffset(), (Point{0, 40}));

    for (int i = 0; i < 5; ++i) sink.wheelScrolled(Point{100, 300}, Point{0, 40}, 0);
    EXPECT_EQ(outer->contentOffset(), (Point{0, 100})) << "stops at the end of the content";
    sink.wheelScrolled(Point{100, 300}, Point{0, -400}, 0);
    EXPECT_EQ(outer->contentOffset(), (Point{0, 0}));

    outer->setScrollEnabled(false);
    sink.wheelScrolled(Point{100, 300}, Point{0, 40}, 0);
    EXPECT_EQ(outer->contentOffset(), (Point{0, 0}));
    sink.wheelScrolled(Point{100, 500}, Point{0, 40}, 0);  // over no scroll view
}

TEST_F(ViewTreeInputSinkTest, KeysGoToTheFirstResponder) {
    auto field = std::make_shared<TextField>(Rect(20, 20, 200, 30));
    window->addSubview(field);
    sink.textCommitted("x");  // nobody edits: dropped
    ASSERT_TRUE(field->becomeFirstResponder());
    sink.textCommitted("ab中文");
    sink.backspacePressed();
    EXPECT_EQ(field->text(), "ab中");
    bool returned = false;
    field->addTarget(ControlEvent::EditingDidEndOnExit, [&](const auto&) { returned = true; });
    sink.returnPressed();
    EXPECT_TRUE(returned);
}

TEST_F(ViewTreeInputSinkTest, PasteAndCopyKeysUseTheClipboardAndTheMiddleButtonPastesTheSelectionWhereItClicks) {
    auto clipboard = std::make_shared<MemoryPasteboard>();
    MemoryPasteboard::Host host(clipboard);
    auto name = std::make_shared<TextField>(Rect(20, 20, 200, 30));
    auto code = std::make_shared<TextField>(Rect(20, 80, 200, 30));
    window->addSubview(name);
    window->addSubview(code);
    ASSERT_TRUE(name->becomeFirstResponder());
    clipboard->text = "小林";
    sink.pastePressed();
    RunLoop::main().runPending();
    EXPECT_EQ(name->text(), "小林");
    sink.copyPressed();
    EXPECT_EQ(clipboard->writes, 1);

    sink.selectionPasted(Point{100, 95}, 0);  // no selection on this desktop
    RunLoop::main().runPending();
    EXPECT_TRUE(name->isFirstResponder());
    auto selection = std::make_shared<MemoryPasteboard>();
    selection->text = "123456";
    Pasteboard::setSelection(selection);
    sink.selectionPasted(Point{100, 95}, 0);
    RunLoop::main().runPending();
    EXPECT_TRUE(code->isFirstResponder()) << "the field clicked takes the keyboard";
    EXPECT_EQ(code->text(), "123456");
    EXPECT_EQ(name->text(), "小林");
    sink.selectionPasted(Point{100, 300}, 0);  // over no field
    RunLoop::main().runPending();
    EXPECT_EQ(selection->reads, 1);
    Pasteboard::setSelection(nullptr);
}

}  // namespace
