/*
 * Tests a multi-line text view and a search bar. It covers delegate vetoes and change
 * notifications, the scrolling of a long note inside a scrolling page, caret placement and
 * blinking, reuse of the text layout, and search bar delegate calls. Layout work is measured with
 * LongTextLayoutTestApi::LaidOut, which counts the layouts done on a view's text layout while it
 * exists. longNote builds texts of a known paragraph count, so those counts can be checked
 * exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Painter.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/support/text/LongTextLayoutTestApi.h"
#include "tests/support/ui/MemoryPasteboard.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class TextViewTest : public TouchTestFixture {};

struct NoteDelegate : TextViewDelegate {
    std::vector<std::string> log;
    bool textViewShouldChangeText(TextView&, TextRange, const std::string& replacement) override {
        // Only a replacement of exactly "#" is refused; everything else, deletions included, is
        // allowed.
        return replacement != "#";
    }
    void textViewDidChange(TextView& v) override { log.push_back("change:" + v.text()); }
    void textViewDidBeginEditing(TextView&) override { log.push_back("begin"); }
    void textViewDidEndEditing(TextView&) override { log.push_back("end"); }
};

TEST_F(TextViewTest, TypedChangesGoThroughTheDelegateAndAreAnnounced) {
    auto view = std::make_shared<TextView>(Rect(0, 100, 320, 200));
    window->addSubview(view);
    auto delegate = std::make_shared<NoteDelegate>();
    view->setDelegate(delegate);
    int announced = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(TextView::textDidChangeNotification,
                                                                 [&](const Notification&) { ++announced; });
    ASSERT_TRUE(driver.tapView(view));
    // "#" is refused, so typeText fails while "a" stays.
    EXPECT_FALSE(driver.typeText("a#"));
    EXPECT_TRUE(driver.pressReturn());
    EXPECT_EQ(view->text(), "a\n");
    // The refused "#" leaves no change entry, and the newline from return does.
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"begin", "change:a", "change:a\n"}));
    // One notification for each accepted edit: "a" and the newline.
    EXPECT_EQ(announced, 2);

    // Setting the text in code calls no delegate and posts no notification.
    view->setText("in code");  // tells nobody
    EXPECT_EQ(announced, 2);
    // Making the view non-editable resigns it, which logs "end".
    view->setEditable(false);  // gives the keyboard up
    EXPECT_EQ(delegate->log.back(), "end");
    EXPECT_FALSE(driver.typeText("x"));
    EXPECT_FALSE(driver.tapView(view)) << "a view that cannot be edited takes no taps";
}

// A note of many short lines, longer than any view here.
std::string longNote(int lines) {
    // Each of the lines ends with a break, and "结尾" follows with none, so the text has lines + 1
    // paragraphs. longNote(30), for example, has 31.
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "第" + std::to_string(i) + "行笔记内容\n";
    return text + "结尾";
}

// Whether the caret's line lies wholly inside what the view shows.
bool caretShown(const TextView& view) {
    const Rect caret = view.caretRect();
    const Point offset = view.contentOffset();
    // Half a point of slack on each side absorbs rounding in the caret and offset values.
    return caret.minY() >= offset.y - 0.5 && caret.maxY() <= offset.y + view.bounds().height() + 0.5;
}

TEST_F(TextViewTest, ALongTextScrollsByDragAndWheelAndThePastedEndIsShown) {
    // As the note editor has it: a text view inside a page that scrolls too.
    auto page = std::make_shared<ScrollView>(Rect(0, 64, 320, 504));
    // At 505 the page content is one point taller than its 504 frame, so the page itself can
    // scroll.
    page->setContentSize(Size{0, 505});
    window->addSubview(page);
    auto view = std::make_shared<TextView>(Rect(0, 0, 320, 252));
    view->setFont(Font::system(16));
    page->addSubview(view);
    auto pasteboard = std::make_shared<MemoryPasteboard>();
    MemoryPasteboard::Host host(pasteboard);

    ASSERT_TRUE(driver.tapView(view));
    EXPECT_FALSE(view->canScrollVertically()) << "an empty note does not scroll";
    pasteboard->text = longNote(120);
    ASSERT_TRUE(window->sendKey(KeyEvent::paste()));
    RunLoop::main().runPending();
    ASSERT_EQ(view->text(), longNote(120));
    EXPECT_GT(view->contentSize().height, 10 * view->bounds().height());
    // A paste scrolls the view to its largest offset, which keeps the end in view.
    EXPECT_EQ(view->contentOffset(), view->maximumContentOffset()) << "the paste's end is in view";
    EXPECT_TRUE(caretShown(*view));

    // A drag down inside the text moves it back towards its start; the page around it stays.
    const Point before = view->contentOffset();
    ASSERT_TRUE(driver.drag(view, Point{0, 150}));
    // Advancing a second lets any deceleration after the drag settle before offsets are read.
    RunLoop::main().advance(1);
    EXPECT_LT(view->contentOffset().y, before.y - 100);
    // The drag is consumed by the text view, and the surrounding page is left at its start.
    EXPECT_EQ(page->contentOffset().y, 0);

    // The wheel scrolls the text within its range only.
    view->setContentOffset(Point{0, 0});
    // An upward wheel at offset 0 moves nothing, so it reports false.
    EXPECT_FALSE(view->scrollByWheel(Point{0, -40})) << "already at its start";
    // A huge wheel delta is clamped to the maximum offset.
    EXPECT_TRUE(view->scrollByWheel(Point{0, 1e6}));
    EXPECT_EQ(view->contentOffset(), view->maximumContentOffset());

    // Typing at the end keeps the caret's line in view from wherever the text was scrolled to.
    view->setContentOffset(Point{0, 0});
    ASSERT_TRUE(driver.pressReturn());
    ASSERT_TRUE(driver.typeText("再加一行"));
    EXPECT_TRUE(caretShown(*view));
    // Typing at the end scrolls from offset 0 to the maximum offset.
    EXPECT_EQ(view->contentOffset(), view->maximumContentOffset());

    // A shorter text in code brings the offset back within the new range.
    view->setText("短");
    // Offsets are clamped when the content shrinks, so a one-character text returns to the
    // minimum.
    EXPECT_EQ(view->contentOffset(), view->minimumContentOffset());
    EXPECT_FALSE(view->canScrollVertically());
}

TEST_F(TextViewTest, TheCaretStandsAtTheEndOfTheTextAndAfterALineBreakOnTheNextLine) {
    auto view = std::make_shared<TextView>(Rect(0, 100, 320, 200));
    window->addSubview(view);
    const Rect empty = view->caretRect();
    // With no text, the caret starts at the inset's left plus the line fragment padding, and at
    // the top inset.
    EXPECT_EQ(empty.origin, (Point{view->textContainerInset().left + TextView::kLineFragmentPadding,
                                   view->textContainerInset().top}));
    view->setText("笔记");
    const Rect afterText = view->caretRect();
    EXPECT_GT(afterText.minX(), empty.minX());
    // Within a point of the same line, as the two characters do not wrap.
    EXPECT_NEAR(afterText.minY(), empty.minY(), 1);
    view->setText("笔记\n");
    const Rect afterBreak = view->caretRect();
    EXPECT_DOUBLE_EQ(afterBreak.minX(), empty.minX());
    // After a trailing break the caret starts the next line, back at the left edge.
    EXPECT_GT(afterBreak.minY(), afterText.maxY() - 1);
    // The empty line after the break adds to the content height.
    EXPECT_GE(view->contentSize().height, afterBreak.maxY()) << "the empty last line counts";

    // Shown only where a host shows carets, while editing.
    ASSERT_TRUE(view->becomeFirstResponder());
    // No host shows carets here, so even an editing view keeps its caret hidden.
    EXPECT_FALSE(view->isCaretShown());
    view->resignFirstResponder();
    // A static switch shared with text fields. It is turned off again at the end so later tests
    // start without carets.
    TextField::setCaretsShown(true);
    ASSERT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(view->isCaretShown());
    RunLoop::main().advance(TextField::kCaretBlinkInterval);
    EXPECT_FALSE(view->isCaretShown()) << "it blinks";
    view->resignFirstResponder();
    EXPECT_FALSE(view->isCaretShown());
    TextField::setCaretsShown(false);
}

TEST_F(TextViewTest, TheLayoutIsKeptUntilTheTextTheWidthOrTheFontChanges) {
    auto view = std::make_shared<TextView>(Rect(0, 100, 320, 200));
    window->addSubview(view);
    view->setText(longNote(30));
    ASSERT_TRUE(driver.tapView(view));
    const auto laidOutBy = [&](const std::function<void()>& change) {
        const LongTextLayoutTestApi::LaidOut laidOut(view->textLayout());
        // Reading textLayout after the change forces any pending layout, so the count includes it.
        change();
        (void)view->textLayout();
        return laidOut.layouts();
    };
    // Paints and every read of its size and caret share the one layout.
    EXPECT_EQ(laidOutBy([&] {
                  Painter().paint(*view);
                  Painter().paint(*view);
                  (void)view->contentSize();
                  (void)view->caretRect();
                  (void)view->textRect();
                  // Scrolling alone triggers no layout, and neither do repeated paints and reads.
                  view->setContentOffset(Point{0, 300});
                  Painter().paint(*view);
              }),
              0u);
    // Typing at the end lays out the last paragraph's last lines only, however long the text.
    EXPECT_EQ(laidOutBy([&] { driver.typeText("记"); }), 1u);
    EXPECT_EQ(laidOutBy([&] { driver.deleteBackward(); }), 1u);
    // The same size at a new origin keeps the layout.
    EXPECT_EQ(laidOutBy([&] { view->setFrame(Rect(0, 120, 320, 200)); }), 0u) << "moved, not resized";
    // longNote(30) has 30 paragraphs plus "结尾".
    const std::size_t paragraphs = 31;
    EXPECT_EQ(laidOutBy([&] { view->setFrame(Rect(0, 120, 300, 200)); }), paragraphs) << "the width";
    EXPECT_EQ(laidOutBy([&] { view->setFont(Font::system(14)); }), paragraphs) << "the font";
    EXPECT_EQ(laidOutBy([&] { view->setTextContainerInset(EdgeInsets{8, 10, 8, 10}); }), paragraphs) << "the insets";
    EXPECT_EQ(laidOutBy([&] { view->setTextAlignment(TextAlignment::Center); }), paragraphs) << "the alignment";
    // The new text is one paragraph, laid out once.
    EXPECT_EQ(laidOutBy([&] { view->setText("新"); }), 1u) << "a new text";
}

struct SearchRecorder : SearchBarDelegate {
    std::vector<std::string> log;
    void searchBarTextDidChange(SearchBar&, const std::string& text) override { log.push_back("change:" + text); }
    void searchBarSearchButtonClicked(SearchBar& bar) override { log.push_back("search:" + bar.text()); }
    void searchBarCancelButtonClicked(SearchBar&) override { log.push_back("cancel"); }
};

TEST_F(TextViewTest, SearchBarReportsTypingSearchAndCancel) {
    auto bar = std::make_shared<SearchBar>(Rect(0, 100, 320, 44));
    window->addSubview(bar);
    bar->setPlaceholder("搜索城市");
    EXPECT_EQ(bar->displayText(), "搜索城市");
    auto recorder = std::make_shared<SearchRecorder>();
    bar->setDelegate(recorder);
    // The tap finds the bar by its placeholder text.
    ASSERT_TRUE(driver.tap("搜索城市"));
    EXPECT_TRUE(bar->isFirstResponder());
    driver.typeText("北京");
    driver.deleteBackward();
    driver.pressReturn();
    // Showing the cancel button is off by default, so its rect is empty.
    EXPECT_EQ(bar->cancelButtonRect(), Rect()) << "no cancel button shown";
    // A tap where the cancel button would sit logs nothing while it is hidden.
    ASSERT_TRUE(driver.tapAt(Point{316, 122}));
    bar->setShowsCancelButton(true);
    // The field keeps an 8-point inset and ends where the 52-wide button starts, at x 268.
    EXPECT_EQ(bar->fieldRect(), Rect(8, 8, 260, 28));
    EXPECT_EQ(bar->cancelButtonRect(), Rect(268, 0, 52, 44));
    // x 294 is inside 268 to 320, so this tap is the cancel that closes the log.
    ASSERT_TRUE(driver.tapAt(Point{294, 122}));
    EXPECT_EQ(recorder->log,
              (std::vector<std::string>{"change:北", "change:北京", "change:北", "search:北", "cancel"}));
}

}  // namespace
