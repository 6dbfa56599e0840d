/*
 * Exercises a text field through the window and touch driver of TouchTestFixture. The areas
 * covered are a delegate that caps length in UTF-16 units, editing events and keyboard
 * notifications, secure entry and the placeholder, the clear button and left view, paste and copy
 * through an in-memory pasteboard, and the blinking caret. Most tests start from editedField,
 * which puts a field on the window and taps it so that typed keys reach it. A paste's text arrives
 * only when RunLoop::main().runPending() runs, so each paste check runs pending work before
 * reading the text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Painter.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/TextField.h"
#include "tests/support/ui/MemoryPasteboard.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class TextFieldTest : public TouchTestFixture {
protected:
    // A field on the window that the user has tapped into.
    std::shared_ptr<TextField> editedField(const std::shared_ptr<TextFieldDelegate>& delegate) {
        // The frame lies inside the window, so the driver's tap lands on the field and makes it
        // first responder.
        auto field = std::make_shared<TextField>(Rect(0, 100, 200, 40));
        field->setDelegate(delegate);
        window->addSubview(field);
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT; a
        // failure is reported and the field is still returned.
        EXPECT_TRUE(driver.tapView(field));
        EXPECT_TRUE(field->isEditing());
        return field;
    }
};

// Allows at most `limit` UTF-16 units, the way the forms cap phone numbers and nicknames.
struct LimitingDelegate : TextFieldDelegate {
    // The cap in UTF-16 units; the paste test raises it mid-test.
    std::size_t limit;
    // Set to false to make the field refuse to begin editing on a tap.
    bool allowBegin = true;
    // Every range and replacement the field offered, in order, the refused ones included.
    std::vector<std::pair<TextRange, std::string>> asked;
    // Records "begin", "end" and "return" in call order, so tests can check how they interleave.
    std::vector<std::string> events;
    explicit LimitingDelegate(std::size_t l) : limit(l) {}
    bool textFieldShouldBeginEditing(TextField&) override { return allowBegin; }
    void textFieldDidBeginEditing(TextField&) override { events.push_back("begin"); }
    void textFieldDidEndEditing(TextField&) override { events.push_back("end"); }
    // Resigning here ends editing, so a return key yields "return" followed by "end". Returning
    // false adds nothing further.
    bool textFieldShouldReturn(TextField& f) override {
        events.push_back("return");
        f.resignFirstResponder();
        return false;
    }
    bool textFieldShouldChangeCharacters(TextField& f, TextRange range, const std::string& replacement) override {
        asked.emplace_back(range, replacement);
        // New length is the current length minus the replaced units plus the inserted ones. For
        // example, with "123" and a cap of 3, typing "4" gives 3 - 0 + 1 = 4 and is refused, while
        // a backspace gives 3 - 1 + 0 = 2 and is allowed.
        return Utf16::length(f.text()) - range.length + Utf16::length(replacement) <= limit;
    }
};

TEST_F(TextFieldTest, TheDelegateCanRefuseAChange) {
    auto delegate = std::make_shared<LimitingDelegate>(3);
    auto field = editedField(delegate);
    int changes = 0;
    field->addTarget(ControlEvent::EditingChanged, [&](const std::shared_ptr<Control>&) { ++changes; });

    // Keys 4 and 5 are refused, so typeText reports failure. Each of the five keys is still
    // offered to the delegate.
    EXPECT_FALSE(driver.typeText("12345"));
    EXPECT_EQ(field->text(), "123");
    // EditingChanged fires only for accepted keys, so the two refused keys add no count.
    EXPECT_EQ(changes, 3);  // only accepted keys report a change
    ASSERT_EQ(delegate->asked.size(), 5u);
    // The fourth key was offered as an insertion at offset 3, the end of "123".
    EXPECT_EQ(delegate->asked[3].first, (TextRange{3, 0}));

    EXPECT_TRUE(driver.deleteBackward());
    EXPECT_EQ(field->text(), "12");
    // A backspace is offered as replacing the one unit before the caret with an empty string.
    EXPECT_EQ(delegate->asked.back().first, (TextRange{2, 1}));
    EXPECT_EQ(delegate->asked.back().second, "");
}

TEST_F(TextFieldTest, RangesCountUtf16Units) {
    auto delegate = std::make_shared<LimitingDelegate>(4);
    auto field = editedField(delegate);
    // A CJK character is one unit; a character beyond the basic plane is two.
    EXPECT_TRUE(driver.typeText("昵😀"));
    // 昵 takes one unit, so the emoji is offered as an insertion at offset 1.
    EXPECT_EQ(delegate->asked[1].first, (TextRange{1, 0}));
    // With the limit at 4, "昵😀" is 3 units. Adding 称 gives 4 and is allowed, but the emoji then
    // gives 6 and is refused.
    EXPECT_FALSE(driver.typeText("称😀"));  // 称 makes 4 units; the emoji would make 6
    EXPECT_EQ(field->text(), "昵😀称");
    driver.deleteBackward();
    driver.deleteBackward();
    EXPECT_EQ(field->text(), "昵");
    // The first backspace removes 称 at offset 3. The second removes both units of the emoji at
    // once, as range {1, 2}.
    EXPECT_EQ(delegate->asked[delegate->asked.size() - 2].first, (TextRange{3, 1}));
    EXPECT_EQ(delegate->asked.back().first, (TextRange{1, 2}));
}

TEST_F(TextFieldTest, EditingEventsAndTheKeyboardFollowTheFirstResponder) {
    std::vector<std::string> posted;
    auto show =
        NotificationCenter::defaultCenter().addObserver(KeyboardNotifications::willShow, [&](const Notification& n) {
            posted.push_back("show");
            // The keyboard ends 216 high, flush with the bottom of a 568-high, 320-wide screen,
            // and animates over 0.25.
            EXPECT_EQ(KeyboardNotifications::frameEnd(n), Rect(0, 568 - 216, 320, 216));
            EXPECT_EQ(KeyboardNotifications::duration(n), 0.25);
        });
    auto hide =
        NotificationCenter::defaultCenter().addObserver(KeyboardNotifications::willHide, [&](const Notification& n) {
            posted.push_back("hide");
            // A hiding keyboard's end frame starts at the bottom edge, y = 568.
            EXPECT_EQ(KeyboardNotifications::frameEnd(n).y(), 568);
        });

    auto first = std::make_shared<TextField>(Rect(0, 100, 200, 40));
    auto second = std::make_shared<TextField>(Rect(0, 200, 200, 40));
    window->addSubview(first);
    window->addSubview(second);
    auto delegate = std::make_shared<LimitingDelegate>(10);
    first->setDelegate(delegate);
    std::vector<std::string> actions;
    first->addTarget(ControlEvent::EditingDidBegin,
                     [&](const std::shared_ptr<Control>&) { actions.push_back("didBegin"); });
    first->addTarget(ControlEvent::EditingDidEnd,
                     [&](const std::shared_ptr<Control>&) { actions.push_back("didEnd"); });

    EXPECT_TRUE(driver.tapView(first));
    EXPECT_TRUE(first->isEditing());
    // Moving focus straight to another field posts a second "show" rather than a hide followed by
    // a show.
    EXPECT_TRUE(second->becomeFirstResponder());  // the keyboard moves over without hiding
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_EQ(posted, (std::vector<std::string>{"show", "show"}));
    // Target actions and delegate calls both see the first field begin and then end.
    EXPECT_EQ(actions, (std::vector<std::string>{"didBegin", "didEnd"}));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"begin", "end"}));

    // With no other field taking over, resigning posts "hide".
    second->resignFirstResponder();
    EXPECT_EQ(posted.back(), "hide");
    EXPECT_FALSE(KeyboardNotifications::isKeyboardShown());

    // The return key goes to the delegate, which here ends editing.
    EXPECT_TRUE(driver.tapView(first));
    EXPECT_TRUE(driver.typeText("a"));
    // Return goes to textFieldShouldReturn, which resigns. That is why "return" sits just before
    // "end".
    EXPECT_TRUE(driver.pressReturn());
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_EQ(delegate->events.back(), "end");
    EXPECT_EQ(delegate->events[delegate->events.size() - 2], "return");

    // A refused begin keeps the field out of editing and the keyboard away.
    posted.clear();
    // Only the delegate's begin is refused; the tap itself is still handled by the field.
    delegate->allowBegin = false;
    EXPECT_TRUE(driver.tapView(first)) << "the field takes the tap";
    EXPECT_FALSE(first->isEditing());
    // The driver's failure message shows that no responder received the key, so the text stays
    // "a".
    EXPECT_EQ(driver.typeText("b").message(), "no text input has the keyboard");
    EXPECT_EQ(first->text(), "a");
    // posted was cleared above, so emptiness means the refused begin posted nothing.
    EXPECT_TRUE(posted.empty());
    // So does a disabled field.
    second->setEnabled(false);
    // A disabled field refuses first responder outright, with no delegate involved.
    EXPECT_FALSE(second->becomeFirstResponder());
}

// displayText is the visible string: the placeholder while text is empty, and dots for secure
// entry.
TEST_F(TextFieldTest, ShowsDotsForSecureEntryAndThePlaceholderWhileEmpty) {
    TextField field;
    field.setPlaceholder("请输入密码");
    EXPECT_EQ(field.displayText(), "请输入密码");
    field.setText("密码12");
    field.setSecureTextEntry(true);
    // One bullet for each of the four characters of "密码12", while text() still holds the real
    // value.
    EXPECT_EQ(field.displayText(), "\u2022\u2022\u2022\u2022");
    EXPECT_EQ(field.text(), "密码12");
}

TEST_F(TextFieldTest, TheClearButtonAndLeftViewFollowTheirModes) {
    auto field = std::make_shared<TextField>(Rect(0, 100, 200, 40));
    window->addSubview(field);
    auto margin = std::make_shared<View>(Rect(0, 0, 10, 40));
    // The margin takes no touches, so it adds nothing that handles a tap.
    margin->setUserInteractionEnabled(false);
    field->setLeftView(margin);
    field->setLeftViewMode(TextFieldViewMode::Always);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setText("abc");
    // The 10-wide left view in Always mode shifts the text area to x 10 and narrows it to 190.
    EXPECT_EQ(field->textRect(), Rect(10, 0, 190, 40));
    // A WhileEditing clear button has an empty rect while the field is not editing.
    EXPECT_EQ(field->clearButtonRect(), Rect());
    int changes = 0;
    field->addTarget(ControlEvent::EditingChanged, [&](const std::shared_ptr<Control>&) { ++changes; });
    // Not editing, no clear button: a tap at its place starts editing and clears nothing.
    ASSERT_TRUE(driver.tapAt(Point{190, 120}));
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(field->text(), "abc");
    // While editing, the button takes the field's right 28 points, x 172 to 200.
    EXPECT_EQ(field->clearButtonRect(), Rect(172, 0, 28, 40));
    // x 186 lies within 172 to 200, so this tap clears the text and reports a single change.
    ASSERT_TRUE(driver.tapAt(Point{186, 120}));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes, 1);
    // Layout must run before checking the left view, since Always mode should keep it unhidden and
    // installed in the field.
    field->layoutIfNeeded();
    EXPECT_FALSE(margin->isHidden());
    EXPECT_EQ(margin->superview(), field);
}

// Pixels of the caret's colour (the phone's blue) in `rect` of a picture at scale 1.
int caretPixels(const Image& picture, Rect rect) {
    // Iterates over whole-pixel coordinates from min up to max exclusive. This relies on a scale-1
    // picture so that points equal pixels.
    int count = 0;
    for (int y = static_cast<int>(rect.minY()); y < static_cast<int>(rect.maxY()); ++y)
        for (int x = static_cast<int>(rect.minX()); x < static_cast<int>(rect.maxX()); ++x) {
            const Color c = picture.pixelColor(x, y);
            // A narrow colour band: low red, mid green and high blue. Text and background outside
            // it are not counted.
            if (c.red < 0.1 && c.green > 0.4 && c.green < 0.55 && c.blue > 0.9) ++count;
        }
    return count;
}

TEST_F(TextFieldTest, PasteIsOneChangeAtTheEndThatTheDelegateIsAskedAboutOnceTheTextHasCome) {
    // No field is first responder, so the key is not handled.
    EXPECT_FALSE(window->sendKey(KeyEvent::paste())) << "nothing edited";
    auto delegate = std::make_shared<LimitingDelegate>(8);
    auto field = editedField(delegate);
    // With no pasteboard host installed, paste is not handled even while editing.
    EXPECT_FALSE(window->sendKey(KeyEvent::paste())) << "no pasteboard, as in the scripted mode";

    auto pasteboard = std::make_shared<MemoryPasteboard>();
    // The host makes this pasteboard available only while host is in scope.
    MemoryPasteboard::Host host(pasteboard);
    ASSERT_TRUE(driver.typeText("ab"));
    pasteboard->text = "123456";
    // The key is accepted at once, but the text is applied only when pending run-loop work runs.
    EXPECT_TRUE(window->sendKey(KeyEvent::paste()));
    EXPECT_EQ(field->text(), "ab") << "the pasteboard answers on a later turn";
    RunLoop::main().runPending();
    EXPECT_EQ(field->text(), "ab123456");
    // The whole paste is offered once, as a single insertion at the end of "ab".
    EXPECT_EQ(delegate->asked.back(), (std::pair{TextRange{2, 0}, std::string("123456")}));

    pasteboard->text = "7";
    EXPECT_TRUE(window->sendKey(KeyEvent::paste()));
    RunLoop::main().runPending();
    // "7" would make 9 units against a cap of 8, so the delegate refuses it whole.
    EXPECT_EQ(field->text(), "ab123456") << "the delegate refused it whole";

    delegate->limit = 20;
    EXPECT_TRUE(window->sendKey(KeyEvent::paste()));
    // Resigning before runPending drops the pending paste, although the cap now allows it.
    field->resignFirstResponder();
    RunLoop::main().runPending();
    EXPECT_EQ(field->text(), "ab123456") << "editing ended before the text came";

    field->setSecureTextEntry(true);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(window->sendKey(KeyEvent::paste()));
    RunLoop::main().runPending();
    // Secure entry does not block paste, and 9 units fit the cap of 20.
    EXPECT_EQ(field->text(), "ab1234567") << "a password can be pasted in";
}

TEST_F(TextFieldTest, CopyTakesTheWholeTextAndASecureFieldNeverGivesItAway) {
    auto pasteboard = std::make_shared<MemoryPasteboard>();
    MemoryPasteboard::Host host(pasteboard);
    // No delegate is set, so nothing limits typing here.
    auto field = editedField(nullptr);
    // An empty field has nothing to copy, so the key is not handled.
    EXPECT_FALSE(window->sendKey(KeyEvent::copy())) << "nothing to copy";
    ASSERT_TRUE(driver.typeText("13800138000"));
    EXPECT_TRUE(window->sendKey(KeyEvent::copy()));
    EXPECT_EQ(pasteboard->text, "13800138000");

    field->setSecureTextEntry(true);
    field->setText("demo2468");
    // A secure field refuses copy, which leaves the pasteboard with one write and the old text.
    EXPECT_FALSE(window->sendKey(KeyEvent::copy()));
    EXPECT_EQ(pasteboard->text, "13800138000");
    EXPECT_EQ(pasteboard->writes, 1);
}

TEST_F(TextFieldTest, TheCaretBlinksAtTheEndOfTheTextWhileEditingWhereCaretsAreShown) {
    auto field = editedField(nullptr);
    // Without a host, no caret is shown and no caret timer is scheduled.
    EXPECT_FALSE(field->isCaretShown()) << "no host shows carets: pictures stay the same whatever the time";
    EXPECT_EQ(RunLoop::main().nextFireDate(), RunLoop::distantFuture()) << "and no timer runs for one";
    field->resignFirstResponder();

    // Once this host exists, the caret is shown while editing.
    MemoryPasteboard::Host host(std::make_shared<MemoryPasteboard>());
    ASSERT_TRUE(driver.tapView(field));
    ASSERT_TRUE(driver.typeText("123"));
    // Scale 1 matches what caretPixels expects.
    const Painter painter(1);
    // The field's frame in window coordinates.
    const Rect textArea(0, 100, 200, 40);
    EXPECT_TRUE(field->isCaretShown());
    EXPECT_GT(caretPixels(*painter.paint(*window), textArea), 20);
    // Each blink interval toggles the caret. The third advance leaves it hidden just before the
    // typing below.
    RunLoop::main().advance(TextField::kCaretBlinkInterval);
    EXPECT_FALSE(field->isCaretShown());
    EXPECT_EQ(caretPixels(*painter.paint(*window), textArea), 0);
    RunLoop::main().advance(TextField::kCaretBlinkInterval);
    EXPECT_TRUE(field->isCaretShown());
    RunLoop::main().advance(TextField::kCaretBlinkInterval);
    ASSERT_TRUE(driver.typeText("4"));
    EXPECT_TRUE(field->isCaretShown()) << "typing shows it at once";

    // It stands after the text: left of the text's end there is none.
    const std::shared_ptr<Image> picture = painter.paint(*window);
    // After "1234" the caret sits past x 20, and somewhere between 20 and 80.
    EXPECT_EQ(caretPixels(*picture, Rect(0, 100, 20, 40)), 0);
    EXPECT_GT(caretPixels(*picture, Rect(20, 100, 60, 40)), 20);

    field->resignFirstResponder();
    EXPECT_FALSE(field->isCaretShown());
    // Resigning stops the blink timer, so the run loop has nothing left to fire.
    EXPECT_EQ(RunLoop::main().nextFireDate(), RunLoop::distantFuture()) << "its timer stopped";
    // Even two seconds later, a resigned field draws no caret.
    RunLoop::main().advance(2);
    EXPECT_EQ(caretPixels(*painter.paint(*window), textArea), 0);
}

}  // namespace
