/*
 * Adapts the report screen to a practice hand-in: the sheet, model, title and lookups come from
 * the hand-in, and the right and total counts are fixed at construction. It supplies the
 * big-number header and the group titles. It also keeps a coloured background view behind the
 * table whose height follows the table's scroll offset.
 */
#include "review/YDDoneExerciseVC.h"

#include "core/Theme.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "practice/PracticeHandIn.h"
#include "platform/UsingPlatform.h"

std::shared_ptr<YDDoneExerciseVC> YDDoneExerciseVC::create(const PracticeHandIn& handIn) {
    return std::make_shared<YDDoneExerciseVC>(handIn);
}

YDDoneExerciseVC::YDDoneExerciseVC(const PracticeHandIn& handIn)
    : ReportViewController(ReportSheet::forPractice(handIn), ReportModel(handIn.report), handIn.title, handIn.lookups,
                           ReportLayout::kPracticeStyle),
      rightCount_(handIn.rightNos.count()), totalCount_(handIn.questionCount) {
    setTitle(kTitle);
}

void YDDoneExerciseVC::viewDidLoad() {
    // Behind the table, whose header is clear: it shows through and fills a pull's gap.
    tableHeadBGView_ = std::make_shared<View>(Rect(0, 0, view()->bounds().width(), ReportLayout::kHeaderBackground));
    tableHeadBGView_->setBackgroundColor(Theme::colour(Theme::bgcolor_2));
    view()->addSubview(tableHeadBGView_);
    ReportViewController::viewDidLoad();
}

void YDDoneExerciseVC::scrollViewDidScroll(ScrollView& scrollView) {
    // Only the report's own table moves the background; other scroll views, and any scrolling
    // before viewDidLoad, are ignored.
    if (&scrollView != tableView().get() || !tableHeadBGView_) return;
    tableHeadBGView_->setFrame(
        Rect(0, 0, view()->bounds().width(), ReportLayout::headerBackgroundHeight(scrollView.contentOffset().y)));
}

std::shared_ptr<View> YDDoneExerciseVC::makeHeader(double width) {
    const Color text = Theme::colour(Theme::fontcolor_1);
    auto header = std::make_shared<View>(Rect(0, 0, width, ReportLayout::kHeaderBackground));
    header->setBackgroundColor(Color::clear());

    auto title = std::make_shared<Label>(Rect(20, 20, width - 40, 22));
    title->setFont(Font::system(15));
    title->setTextColor(text);
    // For example, the title "A" becomes "A答对".
    title->setText((reportTitle().shownText()) + "答对");
    header->addSubview(title);

    auto right = std::make_shared<Label>(Rect(40, 60, width - 80, 100));
    right->setFont(Font::system(110));
    right->setTextColor(text);
    right->setTextAlignment(TextAlignment::Center);
    right->setText(std::to_string(rightCount_));
    header->addSubview(right);

    auto total = std::make_shared<Label>(Rect(width - 100, 140, 90, 20));
    total->setFont(Font::system(14));
    total->setTextColor(text);
    total->setTextAlignment(TextAlignment::Right);
    // For example, 10 questions show "道 / 10道" under the big right count.
    total->setText("道 / " + std::to_string(totalCount_) + "道");
    header->addSubview(total);
    return header;
}

std::shared_ptr<Label> YDDoneExerciseVC::groupTitleLabel(std::size_t group, double width) {
    // The label starts 15 points in and stops 100 points short of the row's right edge.
    auto title = std::make_shared<Label>(Rect(15, 0, width - 115, 35));
    title->setFont(Font::system(14));
    title->setTextColor(Theme::colour(Theme::fontcolor_3));
    title->setText(sheet().group(group).title);
    return title;
}
