// Text fields in the window, under Xvfb: an SMS code pasted from the desktop's clipboard with Ctrl+V, a
// caret that blinks in the field while it is edited and is gone once editing ends, Ctrl+C that copies a
// field's text but never a password's.

#include <gtk/gtk.h>

#include <set>

#include "platform/automation/ScreenDriver.h"
#include "platform/ui/TextField.h"
#include "platform/window/ViewTreeInputSink.h"
#include "tests/window/AppWindowTest.h"
#include "platform/UsingPlatform.h"

namespace {

class TextFieldInWindowTest : public AppWindowTest {
protected:
    // The recovery form's fields.
    static constexpr int kCodeTag = 2;
    static constexpr int kPasswordTag = 3;

    void SetUp() override {
        AppWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startXTest();
        ASSERT_TRUE(x->ok()) << "no XTest on the display";
    }

    void click(const std::shared_ptr<View>& view) {
        const Rect frame = view->convertRectTo(Rect(Point{}, view->bounds().size), nullptr);
        const auto [cx, cy] = onScreen(Point{frame.midX(), frame.midY()});
        x->click(cx, cy);
    }
    // Clicks what shows `text` once it shows.
    void clickText(const std::string& text) {
        std::shared_ptr<View> view;
        ASSERT_TRUE(spinUntil([&] { return (view = driver.find(text)) != nullptr && idle(); })) << text;
        spin(0.5);  // a pushed screen's slide
        click(view);
    }

    // The field as the X server shows it.
    std::shared_ptr<Image> fieldShown(const TextField& field) const {
        const Rect frame = host->fit().toPixels(field.convertRectTo(Rect(Point{}, field.bounds().size), nullptr));
        return xScreenshot(host->pictureArea(), static_cast<int>(frame.x()), static_cast<int>(frame.y()),
                           static_cast<int>(frame.width()), static_cast<int>(frame.height()));
    }
    // The same, taken in the caret's `on` or off half of its blink.
    std::shared_ptr<Image> fieldShownWithCaret(const TextField& field, bool on) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (!spinUntil([&] { return field.isCaretShown() == on; })) return nullptr;
            settlePicture();
            auto shot = fieldShown(field);
            if (field.isCaretShown() == on) return shot;  // not a blink in between
        }
        return nullptr;
    }
    // The columns in which two pictures of the same size differ.
    static std::set<int> differingColumns(const Image& a, const Image& b) {
        std::set<int> columns;
        for (int y = 0; y < a.pixelHeight(); ++y)
            for (int x = 0; x < a.pixelWidth(); ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * a.pixelWidth() + x;
                if (a.pixels()[i] != b.pixels()[i]) columns.insert(x);
            }
        return columns;
    }
    // Whether `seen` holds in one of the screenshots taken over `seconds`, drawing going on in between.
    bool seenWithin(const std::function<bool()>& seen, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            spin(0.1);
            if (seen()) return true;
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }
    static std::string clipboardText() {
        gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        std::string result = text ? text : "";
        g_free(text);
        return result;
    }

    ViewTreeInputSink input;
    ScreenDriver driver;
};

TEST_F(TextFieldInWindowTest, AnSmsCodePastesIntoItsFieldWhoseCaretBlinksUntilEditingEnds) {
    UserDefaults::standard().setObject("Guide", true);
    serve();
    startApp(2, input);
    clickText("登录");
    clickText("忘记密码");
    std::shared_ptr<TextField> code;
    ASSERT_TRUE(spinUntil(
        [&] { return (code = std::dynamic_pointer_cast<TextField>(driver.findTag(kCodeTag))) != nullptr; }, 10))
        << driver.dump();
    spin(0.5);
    ASSERT_TRUE(code);
    click(code);
    ASSERT_TRUE(spinUntil([&] { return code->isEditing(); }));

    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "123456", -1);
    x->controlKey("v");
    ASSERT_TRUE(spinUntil([&] { return code->text() == "123456"; })) << code->text();

    // The caret blinks after the text: the field with it and without it differ in a narrow column.
    const auto withCaret = fieldShownWithCaret(*code, true);
    const auto withoutCaret = fieldShownWithCaret(*code, false);
    ASSERT_TRUE(withCaret && withoutCaret);
    const std::set<int> caret = differingColumns(*withCaret, *withoutCaret);
    ASSERT_FALSE(caret.empty()) << "the caret shows";
    EXPECT_LE(*caret.rbegin() - *caret.begin(), host->fit().scale() * TextField::kCaretWidth + 2) << "one narrow bar";
    EXPECT_GT(*caret.begin(), 20) << "after the text, not at the field's start";

    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "-", -1);
    x->controlKey("c");
    EXPECT_TRUE(spinUntil([&] { return clipboardText() == "123456"; })) << "Ctrl+C copies the field's text";

    auto password = std::dynamic_pointer_cast<TextField>(driver.findTag(kPasswordTag));
    ASSERT_TRUE(password);
    click(password);
    ASSERT_TRUE(spinUntil([&] { return password->isEditing(); }));
    x->type("secret1");
    ASSERT_TRUE(spinUntil([&] { return password->text() == "secret1"; }));
    x->controlKey("c");
    spin(0.3);
    EXPECT_EQ(clipboardText(), "123456") << "a password is never copied";

    // Editing moved to the password: the code field shows as it does without its caret, blink after blink.
    EXPECT_FALSE(seenWithin([&] { return !differingColumns(*fieldShown(*code), *withoutCaret).empty(); }, 1.2))
        << "no caret once its editing ended";
}

}  // namespace
