// The note editor in the window, under Xvfb: a 5,000-character note pasted with Ctrl+V shows its end
// with the caret's line in view, and the note scrolls back to its start and to its end again by the
// wheel and by drags inside the text.

#include <gtk/gtk.h>

#include "core/ScreenRegistry.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/text/Utf16.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextView.h"
#include "platform/window/ViewTreeInputSink.h"
#include "tests/window/AppWindowTest.h"
#include "platform/UsingPlatform.h"

namespace {

class NoteEditorInWindowTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startXTest();
        ASSERT_TRUE(x->ok()) << "no XTest on the display";
        serveGuestAtHome("about:blank", false);
        startApp(1, input);
    }

    // A note of `lines` numbered lines of 50 characters each (the line break included).
    static std::string longNote(int lines) {
        std::string note;
        for (int line = 1; line <= lines; ++line) {
            std::string number = std::to_string(line);
            note += "第" + std::string(3 - number.size(), '0') + number + "段";
            for (int i = 0; i < 44; ++i) note += "记";
            note += "\n";
        }
        return note;
    }
    // Whether the caret's line lies wholly inside what the view shows.
    static bool caretInView(const TextView& view) {
        const Rect caret = view.caretRect();
        const double top = view.contentOffset().y;
        return caret.minY() >= top - 0.5 && caret.maxY() <= top + view.bounds().height() + 0.5;
    }

    ViewTreeInputSink input;
    ScreenDriver driver;
};

TEST_F(NoteEditorInWindowTest, APastedLongNoteShowsItsEndAndScrollsByWheelAndByDrag) {
    const auto stack = homeStack();
    ASSERT_TRUE(stack);
    RunLoop::main().post([stack] {
        stack->pushViewController(
            ScreenRegistry::shared().makeScreen("WriteNotesVC", Value::dictionary({{"qid", "5"}, {"notesType", 0}})),
            false);
    });
    std::shared_ptr<TextView> note;
    ASSERT_TRUE(spinUntil([&] {
        const auto found = driver.findType("TiWenTextView");
        note = found.empty() ? nullptr : std::dynamic_pointer_cast<TextView>(found.front());
        return note && note->isFirstResponder() && idle();
    })) << driver.dump();

    // A click into the note gives the window's picture the keyboard focus.
    const Rect frame = onWindow(*note);
    const auto [midX, midY] = onScreen(Point{frame.midX(), frame.midY()});
    x->click(midX, midY);
    spin(0.3);
    ASSERT_TRUE(note->isFirstResponder());

    const std::string text = longNote(100);
    ASSERT_EQ(Utf16::length(text), 5000u);
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.c_str(), -1);
    x->controlKey("v");
    ASSERT_TRUE(spinUntil([&] { return note->text() == text; }))
        << "the whole note is pasted: " << Utf16::length(note->text()) << " characters";
    const double end = note->maximumContentOffset().y;
    EXPECT_GT(end, 10 * note->bounds().height()) << "far longer than the view";
    EXPECT_EQ(note->contentOffset().y, end) << "the paste's end is shown";
    EXPECT_TRUE(caretInView(*note));
    // The caret blinks on the last line, inside the view.
    EXPECT_TRUE(spinUntil([&] { return note->isCaretShown(); }));

    x->moveTo(midX, midY);
    // The wheel, a notch at a time, up to the start and down to the end.
    for (int notch = 0; notch < 400 && note->contentOffset().y > 0; ++notch) {
        x->wheel(false);
        spin(0.01);
    }
    EXPECT_TRUE(spinUntil([&] { return note->contentOffset().y == 0; })) << "the wheel reaches the start";
    for (int notch = 0; notch < 400 && note->contentOffset().y < end; ++notch) {
        x->wheel(true);
        spin(0.01);
    }
    EXPECT_TRUE(spinUntil([&] { return note->contentOffset().y == end; })) << "the wheel reaches the end";

    // Drags inside the text: down moves it towards its start, up towards its end, and never past them.
    const double before = note->contentOffset().y;
    mouseDrag(Point{frame.midX(), frame.minY() + 20}, Point{frame.midX(), frame.maxY() - 20});
    EXPECT_TRUE(spinUntil([&] { return note->contentOffset().y < before - 100 && idle(); }))
        << "a drag down scrolls back";
    for (int drag = 0; drag < 60 && note->contentOffset().y < end; ++drag) {
        mouseDrag(Point{frame.midX(), frame.maxY() - 20}, Point{frame.midX(), frame.minY() + 20});
        spinUntil(idle);
    }
    EXPECT_TRUE(spinUntil([&] { return note->contentOffset().y == end; })) << "drags reach the end";
    EXPECT_EQ(note->text(), text) << "scrolling changed nothing";
}

}  // namespace
