/*
 * Builds a point statistics row once per cell: a two-line name label, two images and six labels
 * placed at fixed offsets from the right edge of the given width. fill() later sets only the name,
 * the two rates and the disclosure indicator. Labels are found again by tag, so the tags in kParts
 * must stay in step with the header's kPractiseRateTag (23) and kWrongRateTag (33).
 */
#include "catalogue/PointRateCell.h"

#include "core/Theme.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/UsingPlatform.h"

namespace {

// One label at the row's right: its tag, its x as a distance back from the right edge, its frame,
// font size, theme colour, starting text, alignment and line count.
struct Part {
    int tag;
    double left;  // from the right edge
    double y;
    double width;
    double height;
    double fontSize;
    ThemeColour colour;
    const char* text;
    bool right;
    int lines;
};
// The labels at the right of a row, placed from the screen's right edge.
constexpr Part kParts[] = {
    {23, 181, 15, 34, 20, 19, Theme::fontcolor_3, "", true, 1},
    {22, 147, 17, 11, 11, 10, Theme::fontcolor_4, "%", false, 1},
    {2, 181, 35, 44, 22, 12, Theme::fontcolor_4, "练题量", true, 2},
    {33, 94, 15, 40, 20, 19, Theme::fontcolor_3, "", true, 1},
    {32, 54, 17, 11, 11, 11, Theme::fontcolor_4, "%", false, 1},
    {3, 94, 35, 50, 22, 12, Theme::fontcolor_3, "错题巩固", true, 2},
};

}  // namespace

// A reused cell keeps the layout of the width it was first built with; only a new cell takes this
// width.
std::shared_ptr<PointRateCell> PointRateCell::cellWithTableView(TableView& table, double width) {
    if (auto reused = std::dynamic_pointer_cast<PointRateCell>(table.dequeueReusableCell(kReuseIdentifier)))
        return reused;
    return std::make_shared<PointRateCell>(width);
}

PointRateCell::PointRateCell(double width) : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    auto name = std::make_shared<Label>();
    name->setTag(kNameTag);
    name->setFont(Font::system(14));
    name->setNumberOfLines(2);
    name->setTextColor(Theme::colour(Theme::fontcolor_3));
    contentView()->addSubview(name);
    // The two images, tags 21 and 31, sit at width−197 and width−112, so at x 178 and 263 on a
    // 375-wide screen.
    for (const auto& [tag, left] : {std::pair{21, 197.0}, std::pair{31, 112.0}}) {
        auto picture = std::make_shared<ImageView>(Rect(width - left, 15, 16, 38));
        picture->setTag(tag);
        picture->setImage(Image::named("havepercent"));
        contentView()->addSubview(picture);
    }
    // On a 375-wide screen, the practice rate (tag 23) starts at x 194 and the wrong rate (tag 33)
    // at x 281, both right-aligned.
    for (const Part& part : kParts) {
        auto label = std::make_shared<Label>(Rect(width - part.left, part.y, part.width, part.height));
        label->setTag(part.tag);
        label->setFont(Font::system(part.fontSize));
        label->setTextColor(Theme::colour(part.colour));
        label->setText(part.text);
        label->setNumberOfLines(part.lines);
        if (part.right) label->setTextAlignment(TextAlignment::Right);
        contentView()->addSubview(label);
    }
}

void PointRateCell::fill(const std::string& name, const std::string& practiseRate, const std::string& wrongRate,
                         bool subPoints, double width) {
    if (auto label = std::dynamic_pointer_cast<Label>(contentView()->viewWithTag(kNameTag))) {
        // The frame is reset before sizeToFit, so each fill starts from the same box rather than
        // from the size fitted for the previous name. That box is width−215 wide, which is 160 on
        // a 375-wide screen.
        label->setFrame(Rect(15, 10, width - 215, 44));
        label->setText(name);
        label->sizeToFit();
    }
    // If a tagged view is missing or not a Label, the cast yields null and that label is skipped.
    if (auto label = std::dynamic_pointer_cast<Label>(contentView()->viewWithTag(kPractiseRateTag)))
        label->setText(practiseRate);
    if (auto label = std::dynamic_pointer_cast<Label>(contentView()->viewWithTag(kWrongRateTag)))
        label->setText(wrongRate);
    // The indicator is set on every fill, so a reused row drops it when the new point has no
    // sub-points.
    setAccessoryType(subPoints ? TableViewCellAccessoryType::DisclosureIndicator : TableViewCellAccessoryType::None);
}
