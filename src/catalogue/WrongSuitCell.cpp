/*
 * Builds and fills the table row for one wrong-question pool. The constructor creates a title
 * label, a count label and three state-coloured bars, and later calls find each of them again by
 * its tag. cellWithTableView hands back a dequeued row of this type when there is one, so fill()
 * must set every subview's frame and text on each call and not rely on a fresh row.
 */
#include "catalogue/WrongSuitCell.h"

#include "catalogue/SuitTestModel.h"
#include "core/Theme.h"
#include "core/WholeNumber.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/UsingPlatform.h"

std::shared_ptr<WrongSuitCell> WrongSuitCell::cellWithTableView(TableView& table) {
    // The dynamic cast is empty when the queue has no row or holds a row of another type, and then
    // a new row is made.
    if (auto reused = std::dynamic_pointer_cast<WrongSuitCell>(table.dequeueReusableCell(kReuseIdentifier)))
        return reused;
    return std::make_shared<WrongSuitCell>();
}

WrongSuitCell::WrongSuitCell() : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    auto title = std::make_shared<Label>();
    title->setTag(kTitleTag);
    title->setNumberOfLines(0);
    title->setFont(Font::system(SuitTestModel::kTitleFontSize));
    title->setTextColor(Theme::colour(Theme::fontcolor_3));
    contentView()->addSubview(title);
    auto count = std::make_shared<Label>();
    count->setTag(kCountTag);
    count->setFont(Font::system(14));
    count->setTextColor(Theme::colour(Theme::fontcolor_3));
    contentView()->addSubview(count);
    // There is one bar per entry of SuitTestModel::kStates, coloured by index, with tags
    // kFirstBarTag + i (6001 to 6003).
    for (int i = 0; i < 3; ++i) {
        auto bar = std::make_shared<ImageView>();
        bar->setTag(kFirstBarTag + i);
        bar->setBackgroundColor(Theme::colour(SuitTestModel::kStates[static_cast<std::size_t>(i)].fill));
        contentView()->addSubview(bar);
    }
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
}

// The title sits at (15, 15). The count goes below it at titleHeight + 16, with its right edge 50
// points short of the row's edge; for width 375 its frame is x 285, width 40.
void WrongSuitCell::fill(const Value& pool, double titleHeight, double width, const std::vector<Rect>& bars) {
    if (auto title = std::dynamic_pointer_cast<Label>(contentView()->viewWithTag(kTitleTag))) {
        title->setFrame(Rect(15, 15, SuitTestModel::poolTitleWidth(width), titleHeight));
        title->setText(pool["title"].serverText());
    }
    if (auto count = std::dynamic_pointer_cast<Label>(contentView()->viewWithTag(kCountTag))) {
        count->setFrame(Rect(width - 90, titleHeight + 16, 40, 27));
        count->setText(wholeNumber(pool["total"]));
    }
    // A bar with no frame in `bars` gets an empty Rect, so a reused row keeps no stale bar.
    for (int i = 0; i < 3; ++i)
        if (auto bar = contentView()->viewWithTag(kFirstBarTag + i))
            bar->setFrame(static_cast<std::size_t>(i) < bars.size() ? bars[static_cast<std::size_t>(i)] : Rect());
}
