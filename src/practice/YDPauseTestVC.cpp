/*
 * Builds the pause screen: a back arrow in the navigation bar, a table whose header shows the time
 * used against the limit above the answer sheet, and a bottom button. Every control reaches the
 * screen through a weak handle, so a tap that arrives after the screen is gone does nothing. Each
 * way out calls one of the blocks and then dismisses the presented stack: itemBlock for a sheet
 * button, starTimerBlock for the back arrow, and doneTestBlock or starTimerBlock for the bottom
 * button depending on allowBool_.
 */
#include "practice/YDPauseTestVC.h"

#include "core/Theme.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "practice/TestAnswerSheet.h"
#include "platform/UsingPlatform.h"

namespace {

// Room below the last row of numbers.
constexpr double kSheetTail = 50;

}  // namespace

void YDPauseTestVC::viewDidLoad() {
    const double width = view()->frame().width();
    const double screenHeight = Screen::main().size().height;
    const Color accent = Theme::colour(Theme::bgcolor_1, Color::fromHex(0x3ab878));

    setTitle(kTitle);
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Gives null once the screen is released, so the controls' targets never keep it alive.
    auto self = [weak] { return std::static_pointer_cast<YDPauseTestVC>(weak.lock()); };
    auto back = std::make_shared<Button>(Rect(0, 0, 13, 23));
    back->setBackgroundImage(Image::named("arrow_whrite"));
    back->addTarget(ControlEvent::TouchUpInside, [self](const std::shared_ptr<Control>&) {
        if (auto screen = self()) screen->pop();
    });
    navigationItem()->setLeftBarButtonItem(BarButtonItem::withCustomView(back));
    view()->setBackgroundColor(Color::white());
    setAutomaticallyAdjustsScrollViewInsets(false);

    // Screen height less 64 for the bars above and 49 for the bottom button: on a 667-point screen
    // the table is 554 high and the button's top sits at 554.
    const double areaHeight = screenHeight - 64 - 49;
    auto bottom = std::make_shared<Button>(Rect(0, areaHeight, width, 49));
    // The title follows allowBool_, the same flag popContinue branches on.
    bottom->setTitle(allowBool_ ? "交卷" : "继续");
    bottom->setBackgroundColor(Theme::colour(Theme::bgcolor_2, accent));
    bottom->setTitleColor(Theme::colour(Theme::fontcolor_1, Color::white()));
    bottom->titleLabel()->setFont(Font::system(15));
    bottom->addTarget(ControlEvent::TouchUpInside, [self](const std::shared_ptr<Control>&) {
        if (auto screen = self()) screen->popContinue();
    });

    auto header = std::make_shared<View>(Rect(0, 0, width, TestAnswerSheet::kFirstTitleY));
    timeLabel_ = std::make_shared<Label>(Rect(15, 20, width - 30, 44));
    timeLabel_->setBackgroundColor(Color::white());
    timeLabel_->setTextAlignment(TextAlignment::Center);
    timeLabel_->setFont(Font::system(16));
    // useTotalTimer_ holds seconds and integer division floors, so 119 seconds reads as 1 minute;
    // the limit is shown as the text it was given.
    timeLabel_->setText("用时：" + std::to_string(useTotalTimer_ / 60) + " 分钟 / " + test_time_limit_ + " 分钟");
    header->addSubview(timeLabel_);
    auto table = TestAnswerSheet::makeTable(Rect(0, 0, width, areaHeight), header);
    table->setShowsHorizontalScrollIndicator(false);
    // The sections are moved into the sheet, leaving sheetSections_ empty after load; rows read
    // their state through readSheetItem_ as they show.
    answerSheet_ = std::make_shared<TestAnswerSheet>(std::move(sheetSections_), readSheetItem_, kSheetTail,
                                                     [self](const std::string& no) {
                                                         if (auto screen = self()) screen->selectedItemAction(no);
                                                     });
    answerSheet_->show(*table);
    view()->addSubview(table);
    view()->addSubview(bottom);
}

void YDPauseTestVC::viewWillAppear(bool) {
    if (auto navigation = navigationController()) {
        const auto& bar = navigation->navigationBar();
        bar->setTranslucent(false);
        bar->setTitleTextAttributes(std::nullopt, Color::white());
        bar->setBackgroundImage(Image::withColor(Theme::colour(Theme::bgcolor_1, Color::fromHex(0x3ab878))));
        bar->setShadowImage(Image::named("showdownbg"));
    }
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
}

void YDPauseTestVC::viewWillDisappear(bool) { Application::shared().setStatusBarStyle(StatusBarStyle::Default, true); }

void YDPauseTestVC::selectedItemAction(const std::string& no) {
    // The jump runs before the dismissal, while the test screen is still under this one.
    if (itemBlock) itemBlock(no);
    dismissViewController(true);
}

void YDPauseTestVC::pop() {
    // The back arrow only resumes the test clock.
    if (starTimerBlock) starTimerBlock();
    dismissViewController(true);
}

void YDPauseTestVC::popContinue() {
    // Without allowBool_ the bottom button reads "继续" and acts as the back arrow does.
    if (!allowBool_) {
        pop();
        return;
    }
    if (doneTestBlock) doneTestBlock();
    dismissViewController(true);
}
