/*
 * Builds and lays out a catalogue point row. A new cell's start button gets one tap handler, which
 * forwards the button's tag to `on_start`. `fill` lays the row out again for each element, and
 * `slideIn` animates the content in from one side when a list level changes.
 */
#include "catalogue/CataloguePointCell.h"

#include "core/Theme.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/UsingPlatform.h"

namespace {
// The slide's length in seconds.
constexpr double kSlide = 0.3;
}

std::shared_ptr<CataloguePointCell> CataloguePointCell::cellWithTableView(TableView& table) {
    if (auto reused = std::dynamic_pointer_cast<CataloguePointCell>(table.dequeueReusableCell(kReuseIdentifier)))
        return reused;
    auto cell = std::make_shared<CataloguePointCell>();
    // The target is added only to new cells, so a reused row keeps its one handler. `on_start` is
    // read at tap time, so a screen may replace it at any time.
    cell->button_->addTarget(ControlEvent::TouchUpInside, bindWeak(cell.get(), [](CataloguePointCell& row) {
                                 if (row.on_start) row.on_start(row.button_->tag());
                             }));
    return cell;
}

CataloguePointCell::CataloguePointCell() : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
    button_ = std::make_shared<Button>();
    contentView()->addSubview(button_);
    name_ = std::make_shared<Label>();
    name_->setFont(Font::system(14));
    name_->setNumberOfLines(2);
    name_->setTextColor(Theme::colour(Theme::fontcolor_3));
    contentView()->addSubview(name_);
    arrow_ = std::make_shared<ImageView>();
    if (const std::string url = Theme::iconURL("right_btn"); !url.empty()) arrow_->setImageWithURL(url);
    contentView()->addSubview(arrow_);
    figure_ = std::make_shared<Label>();
    figure_->setTextAlignment(TextAlignment::Right);
    figure_->setTextColor(Theme::colour(Theme::fontcolor_7));
    contentView()->addSubview(figure_);
    line_ = std::make_shared<View>();
    line_->setBackgroundColor(Theme::colour(Theme::color_3, Color::lightGray()));
    contentView()->addSubview(line_);
}

void CataloguePointCell::fill(std::size_t index, const std::string& name, const AttributedString& figure, bool arrow,
                              double width) {
    // The button covers all but the right 70 points, leaving the figure and the arrow area to the
    // row's own selection. It is 49 high, above the line.
    button_->setFrame(Rect(0, 0, width - 70, kHeight - 1));
    // The index becomes the tag that the tap handler passes to `on_start`.
    button_->setTag(static_cast<int>(index));
    name_->setFrame(Rect(15, 0, width - 125, kHeight - 1));
    name_->setText(name);
    arrow_->setFrame(Rect(width - 33, 11, 20, 28));
    arrow_->setHidden(!arrow);
    // On a 375-wide screen, the figure sits at x 300 with an arrow and 324 without one, always 36
    // wide.
    figure_->setFrame(Rect(arrow ? width - 75 : width - 51, 0, 36, kHeight));
    figure_->setAttributedText(figure);
    line_->setFrame(Rect(0, kHeight - 0.5, width, 0.5));
}

void CataloguePointCell::slideIn(int direction, double width) {
    // The frame is read before the early return, and the animation's end reuses its y and size.
    const Rect rest = contentView()->frame();
    if (direction == 0) return;
    // The content starts one screen width to the side, for example x -375 for direction -1, then
    // moves back to x 0.
    contentView()->setFrame(Rect(direction * width, rest.y(), rest.width(), rest.height()));
    View::animate(kSlide, bindWeak(this, [rest](CataloguePointCell& cell) {
                      cell.contentView()->setFrame(Rect(0, rest.y(), rest.width(), rest.height()));
                  }));
}
