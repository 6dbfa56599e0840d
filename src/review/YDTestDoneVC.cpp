/*
 * Builds the test report on the shared report base. The constructor gives the base the test's
 * sheet, a report model, the title and lookups in the test layout, then sets the screen title.
 * viewDidLoad switches the status bar before the base loads. makeHeader, groupTitleLabel and
 * unansweredTitleColor override the base's hooks for the header, each group's title and the colour
 * of unanswered titles.
 */
#include "review/YDTestDoneVC.h"

#include "core/AppUtils.h"
#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "practice/TestHandIn.h"
#include "platform/UsingPlatform.h"

std::shared_ptr<YDTestDoneVC> YDTestDoneVC::create(const TestHandIn& handIn) {
    return std::make_shared<YDTestDoneVC>(handIn);
}

YDTestDoneVC::YDTestDoneVC(const TestHandIn& handIn)
    : ReportViewController(ReportSheet::forTest(handIn), ReportModel(handIn.report), handIn.title, handIn.lookups,
                           ReportLayout::kTestStyle) {
    // The shown title is the handed-in title's shownText, from the same title the base also
    // receives.
    setTitle(handIn.title.shownText());
}

void YDTestDoneVC::viewDidLoad() {
    // The light status bar is requested, animated, before the base class's own loading runs.
    Application::shared().setStatusBarStyle(StatusBarStyle::LightContent, true);
    ReportViewController::viewDidLoad();
}

std::shared_ptr<View> YDTestDoneVC::makeHeader(double width) {
    const Color text = Theme::colour(Theme::fontcolor_1);
    // The three labels fit inside kHeaderHeight of 168: total at y 15–35, score at 45–115, time at
    // 133–153, which leaves 15 below.
    auto header = std::make_shared<View>(Rect(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(Theme::colour(Theme::bgcolor_2));

    auto total = std::make_shared<Label>(Rect(15, 15, width - 30, 20));
    total->setFont(Font::system(15));
    total->setTextColor(text);
    total->setText("总分 : " + report().score_total());
    header->addSubview(total);

    auto score = std::make_shared<Label>(Rect(15, 45, width - 30, 70));
    score->setTextColor(text);
    score->setTextAlignment(TextAlignment::Center);
    score->setAttributedText(
        AttributedTexts::twoParts(Value(report().scoret()), Font::system(100), Value("  分"), Font::system(20)));
    header->addSubview(score);

    auto time = std::make_shared<Label>(Rect(15, 133, width - 30, 20));
    time->setFont(Font::system(15));
    time->setTextColor(text);
    time->setTextAlignment(TextAlignment::Right);
    time->setText("用时 : " + report().used_time() + " / " + report().test_time_limit() + "（分钟）");
    header->addSubview(time);
    return header;
}

// The width passed in is unused; each group title is a fixed 150-wide label showing the sheet's
// own title for that group.
std::shared_ptr<Label> YDTestDoneVC::groupTitleLabel(std::size_t group, double) {
    auto title = std::make_shared<Label>(Rect(15, 0, 150, 30));
    title->setFont(Font::system(15));
    title->setText(sheet().group(group).title);
    return title;
}

Color YDTestDoneVC::unansweredTitleColor() const { return Theme::colour(Theme::fontcolor_3); }
