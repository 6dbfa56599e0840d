// The personal centre in the window, under Xvfb: the photo comes from the desktop's file chooser (a
// picture chosen there is cropped, uploaded and saved; a file that is not one is refused with a message;
// cancel returns with nothing changed), and the exam date's wheels turn with a drag and with the mouse
// wheel, the date they show being the one saved.

#include <ctime>
#include <fstream>

#include "account/PersonalHeaderView.h"
#include "account/tempPersonalViewController.h"
#include "core/DateView.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DatePickerWheel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/window/ViewTreeInputSink.h"
#include "tests/support/fixture/StorageStandIn.h"
#include "tests/window/AppWindowTest.h"
#include "platform/UsingPlatform.h"

namespace {

class PersonalCentreInWindowTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startXTest();
        // The file chooser keeps its settings in memory here, never in the desktop's.
        g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
    }
    void TearDown() override {
        StorageStandIn::forget();
        AppWindowTest::TearDown();
    }

    // A signed-in account at home, then on the personal centre tab; the exam date stored is `examDate`.
    std::shared_ptr<tempPersonalViewController> openPersonalCentre(const std::string& examDate) {
        serveSignedInAtHome("about:blank", examDate);
        startApp(1, input);
        EXPECT_TRUE(driver.tap("个人").ok());
        std::shared_ptr<tempPersonalViewController> screen;
        EXPECT_TRUE(spinUntil([&] {
            auto root = Application::shared().keyWindow()->rootViewController();
            tabs = std::dynamic_pointer_cast<TabBarController>(root ? root->presentedViewController() : nullptr);
            auto stack =
                std::dynamic_pointer_cast<NavigationController>(tabs ? tabs->selectedViewController() : nullptr);
            screen = std::dynamic_pointer_cast<tempPersonalViewController>(stack ? stack->viewControllers().front()
                                                                                 : nullptr);
            return screen && screen->headView() && idle();
        }));
        return screen;
    }

    // Taps the photo and takes the album; the desktop's file chooser opens over the window.
    GtkWidget* openChooser(const std::shared_ptr<tempPersonalViewController>& screen) {
        EXPECT_TRUE(driver.tapView(screen->headView()->photoButton()).ok());
        EXPECT_TRUE(driver.answerSheet(tempPersonalViewController::kAlbumButton).ok());
        GtkWidget* chooser = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (chooser = shown(GTK_TYPE_FILE_CHOOSER_DIALOG)) != nullptr; }));
        if (chooser) EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(chooser)));
        return chooser;
    }
    // The visible top-level window of that kind.
    static GtkWidget* shown(GType type) {
        GtkWidget* found = nullptr;
        GList* all = gtk_window_list_toplevels();
        for (GList* at = all; at; at = at->next)
            if (G_TYPE_CHECK_INSTANCE_TYPE(at->data, type) && gtk_widget_get_visible(GTK_WIDGET(at->data)))
                found = GTK_WIDGET(at->data);
        g_list_free(all);
        return found;
    }
    // Selects the file in the chooser and presses its button for `response`.
    static void choose(GtkWidget* chooser, const std::string& path) {
        gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(chooser), path.c_str());
        ASSERT_TRUE(spinUntil([&] {
            char* selected = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
            const bool is = selected && path == selected;
            g_free(selected);
            return is;
        }));
        press(chooser, GTK_RESPONSE_ACCEPT);
    }
    static void press(GtkWidget* dialog, int response) {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
        ASSERT_TRUE(button);
        gtk_button_clicked(GTK_BUTTON(button));
    }
    std::string writeFile(const std::string& name, const std::string& bytes) const {
        const std::string path = home.path() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    ViewTreeInputSink input;
    ScreenDriver driver;
    std::shared_ptr<TabBarController> tabs;
};

TEST_F(PersonalCentreInWindowTest, APictureChosenInTheFileChooserIsCroppedUploadedAndSaved) {
    StorageStandIn storage(StorageStandIn::kSecret);
    storage.use();
    auto screen = openPersonalCentre("");
    ASSERT_TRUE(screen);
    const std::string wide = writeFile("wide.png", Image::withColor(Color::rgb(30, 120, 200), Size{60, 40})->pngData());
    GtkWidget* chooser = openChooser(screen);
    ASSERT_TRUE(chooser);
    choose(chooser, wide);

    ASSERT_TRUE(spinUntil([&] { return service.requestCount("update_userinfo") > 0 && idle(); }))
        << "the upload ends in the saved address";
    EXPECT_EQ(shown(GTK_TYPE_FILE_CHOOSER_DIALOG), nullptr);
    EXPECT_EQ(tabs->presentedViewController(), nullptr) << "the picker is gone";
    const auto objects = storage.objects();
    ASSERT_EQ(objects.size(), 1u);
    const auto uploaded = Image::fromData(objects[0].body);
    ASSERT_TRUE(uploaded) << "a picture";
    EXPECT_EQ(uploaded->pixelWidth(), 40) << "the centred square of the picture";
    EXPECT_EQ(uploaded->pixelHeight(), 40);
    const auto sent = service.lastRequest("update_userinfo");
    ASSERT_TRUE(sent);
    EXPECT_NE(sent->field("img").value_or("").find(objects[0].objectKey), std::string::npos);
}

TEST_F(PersonalCentreInWindowTest, AFileThatIsNotAPictureIsRefusedAndCancelReturnsWithNothingChanged) {
    StorageStandIn storage(StorageStandIn::kSecret);
    storage.use();
    auto screen = openPersonalCentre("");
    ASSERT_TRUE(screen);
    const std::string notes = writeFile("notes.png", "这不是图片");
    GtkWidget* chooser = openChooser(screen);
    ASSERT_TRUE(chooser);
    choose(chooser, notes);
    GtkWidget* message = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (message = shown(GTK_TYPE_MESSAGE_DIALOG)) != nullptr; }));
    gchar* text = nullptr;
    g_object_get(message, "text", &text, nullptr);
    EXPECT_STREQ(text, "这个文件不是可用的图片");
    g_free(text);
    press(message, GTK_RESPONSE_CLOSE);
    EXPECT_EQ(shown(GTK_TYPE_FILE_CHOOSER_DIALOG), chooser) << "the chooser stays for another file";

    press(chooser, GTK_RESPONSE_CANCEL);
    ASSERT_TRUE(spinUntil([&] { return tabs->presentedViewController() == nullptr && idle(); }))
        << "back on the personal centre";
    EXPECT_TRUE(spinUntil([&] { return shown(GTK_TYPE_FILE_CHOOSER_DIALOG) == nullptr; })) << "the chooser goes";
    spin(0.5);  // time for a stray upload to be sent, if one were
    EXPECT_TRUE(storage.objects().empty());
    EXPECT_EQ(service.requestCount("update_userinfo"), 0u);
}

TEST_F(PersonalCentreInWindowTest, TheExamDateWheelsTurnByDragAndByWheelAndTheDateShownIsSaved) {
    ASSERT_TRUE(x->ok());
    // A stored day well ahead, not in December and early enough in its month that the next day and the
    // next month exist.
    std::time_t ahead = std::time(nullptr) + 100 * 86400;
    std::tm day{};
    for (localtime_r(&ahead, &day); day.tm_mday > 27 || day.tm_mon == 11; localtime_r(&ahead, &day)) ahead += 86400;
    const auto stored = static_cast<double>(ahead);
    auto screen = openPersonalCentre(DateFormatter::format("yyyy/MM/dd", stored));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver.swipe(SwipeDirection::Up).ok());
    ASSERT_TRUE(spinUntil(idle));
    ASSERT_TRUE(driver.tap("考试时间").ok());
    std::shared_ptr<DatePicker> picker;
    ASSERT_TRUE(spinUntil([&] {
        picker = std::dynamic_pointer_cast<DatePicker>(driver.findTag(DateView::kPickerTag, Visibility::Visible));
        return picker && idle();
    }));
    spin(0.5);

    const Rect days = onWindow(*picker->dayWheel());
    mouseDrag(Point{days.midX(), days.midY()}, Point{days.midX(), days.midY() - 50});  // a row up: a day on
    const Rect months = onWindow(*picker->monthWheel());
    const auto [monthX, monthY] = onScreen(Point{months.midX(), months.midY()});
    x->moveTo(monthX, monthY);
    x->wheel(true);  // a notch down: a month on
    ASSERT_TRUE(spinUntil([&] { return idle() && !picker->dayWheel()->isDecelerating(); }));
    spin(0.5);

    std::tm expected = day;
    expected.tm_mday += 1;
    expected.tm_mon += 1;
    expected.tm_isdst = -1;
    const std::string wanted = DateFormatter::format("yyyy/MM/dd", static_cast<double>(std::mktime(&expected)));
    EXPECT_EQ(picker->displayText(), wanted);
    const auto done = driver.find("确定");
    ASSERT_TRUE(done);
    const Rect button = onWindow(*done);
    const auto [doneX, doneY] = onScreen(Point{button.midX(), button.midY()});
    x->click(doneX, doneY);
    ASSERT_TRUE(spinUntil([&] { return service.requestCount("update_userinfo") > 0 && idle(); }));
    EXPECT_EQ(service.lastRequest("update_userinfo")->field("exam_schedule"), wanted);
}

}  // namespace
