/*
 * Builds and lays out a suite row. The constructor adds five labels and a thin line, each with a
 * fixed font. `fill` sets their frames from the title's measured height and the screen width on
 * every use, because a reused row may have held a suite with a taller or shorter title.
 */
#include "catalogue/BookCell.h"

#include "core/Theme.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/UsingPlatform.h"

namespace {

// The row's own spacing: left margin, title top, gap below the title and the figures' height.
constexpr double kLeft = 15;
constexpr double kTitleTop = 15;
constexpr double kFiguresBelowTitle = 10;
constexpr double kFigureHeight = 20;

std::shared_ptr<Label> rowLabel(double fontSize) {
    auto label = std::make_shared<Label>();
    label->setFont(Font::system(fontSize));
    return label;
}

}  // namespace

std::shared_ptr<BookCell> BookCell::cellWithTableView(TableView& table) {
    // A dequeued cell of another type fails the cast, and a fresh row is made instead.
    if (auto reused = std::dynamic_pointer_cast<BookCell>(table.dequeueReusableCell(kReuseIdentifier))) return reused;
    return std::make_shared<BookCell>();
}

BookCell::BookCell() : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    title_ = rowLabel(SuitTestModel::kTitleFontSize);
    title_->setNumberOfLines(0);
    labelTwo_ = rowLabel(12);
    labelTwo_->setText("练习进度");
    testProgress_ = rowLabel(14);
    labelThr_ = rowLabel(12);
    labelThr_->setText("错题巩固");
    ggProgress_ = rowLabel(14);
    for (const auto& label : {title_, labelTwo_, testProgress_, labelThr_, ggProgress_})
        contentView()->addSubview(label);
    auto line = std::make_shared<ImageView>();
    line->setTag(kLineTag);
    line->setBackgroundColor(Theme::colour(Theme::color_4, Color::lightGray()));
    contentView()->addSubview(line);
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    // Applies the theme's text colours last, once every label exists.
    awakeFromNib();
}

void BookCell::awakeFromNib() {
    title_->setTextColor(Theme::colour(Theme::fontcolor_3));
    labelTwo_->setTextColor(Theme::colour(Theme::fontcolor_13));
    labelThr_->setTextColor(Theme::colour(Theme::fontcolor_13));
}

// Worked example: titleHeight 40 puts the figures at y = 15 + 40 + 10 = 65, and the line at 40 +
// 51.5 = 91.5.
void BookCell::fill(const SuitTestModel::SuiteRow& row, double titleHeight, double width) {
    title_->setFrame(Rect(kLeft, kTitleTop, SuitTestModel::suiteTitleWidth(width), titleHeight));
    title_->setText(row.title);
    const double y = kTitleTop + titleHeight + kFiguresBelowTitle;
    // Caption and value pairs sit at x 15 and 70, then 135 and 190, all on the same row.
    labelTwo_->setFrame(Rect(kLeft, y, 52, kFigureHeight));
    testProgress_->setFrame(Rect(kLeft + 55, y, 50, kFigureHeight));
    testProgress_->setText(row.practised);
    // The figures' colours come from the row, so a reused cell never keeps the previous suite's
    // colours.
    testProgress_->setTextColor(Theme::colour(row.practisedColour));
    labelThr_->setFrame(Rect(kLeft + 120, y, 52, kFigureHeight));
    ggProgress_->setFrame(Rect(kLeft + 175, y, 50, kFigureHeight));
    ggProgress_->setText(row.wrong);
    ggProgress_->setTextColor(Theme::colour(row.wrongColour));
    if (auto line = contentView()->viewWithTag(kLineTag)) line->setFrame(Rect(0, titleHeight + 51.5, width, 0.5));
    setSeparatorInset(EdgeInsets{0, 50, 0, width - 50});
}
