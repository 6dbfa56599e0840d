/*
 * A point row whose subviews build() creates once and each fill() lays out again from a
 * PointRowLayout computed for the main screen's width. A tap on the practise button reaches the
 * delegate through a weak reference to the cell. rowOfButton maps such a button back to its table
 * row. Subclasses get cells through dequeue, which calls build() on new ones.
 */
#include "catalogue/PointRowCell.h"

#include "catalogue/PointRowLayout.h"
#include "core/Theme.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/UsingPlatform.h"

PointRowCell::PointRowCell(std::string reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void PointRowCell::build() {
    // Once the title label exists, build() returns, so a cell is never given a second set of
    // subviews.
    if (title_) return;
    const auto& content = contentView();
    title_ = std::make_shared<Label>();
    title_->setFont(Font::system(PointRowLayout::kNameFontSize));
    title_->setTextColor(Theme::colour(Theme::fontcolor_3));
    title_->setNumberOfLines(0);
    content->addSubview(title_);

    statistics_ = std::make_shared<Label>();
    statistics_->setFont(Font::system(12));
    statistics_->setTextColor(Theme::colour(Theme::fontcolor_13));
    content->addSubview(statistics_);

    // Track and fill are plain images of one theme colour, light grey when the slot has none, with
    // 3-point rounded corners.
    auto bar = [&content](ThemeColour slot) {
        auto view = std::make_shared<ImageView>();
        view->setImage(Image::withColor(Theme::colour(slot, Color::lightGray())));
        view->setCornerRadius(3);
        view->setClipsToBounds(true);
        content->addSubview(view);
        return view;
    };
    track_ = bar(Theme::color_6);
    fill_ = bar(Theme::color_5);

    practise_ = std::make_shared<Button>();
    const std::string icon = Theme::iconURL("lianxi");
    // With no icon URL the button has no image but still takes taps.
    if (!icon.empty()) practise_->setImageWithURL(icon);
    // The handler holds the cell weakly, so the button the cell owns does not keep it alive. The
    // delegate is locked at tap time, and if it is gone the tap does nothing.
    std::weak_ptr<PointRowCell> weak = self<PointRowCell>();
    practise_->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>& control) {
        auto cell = weak.lock();
        if (auto delegate = cell ? cell->delegate() : nullptr)
            delegate->exerAction(std::static_pointer_cast<Button>(control));
    });
    content->addSubview(practise_);

    line_ = std::make_shared<ImageView>();
    line_->setImage(Image::withColor(Theme::colour(Theme::color_4, Color::lightGray())));
    content->addSubview(line_);
}

void PointRowCell::fill(const Value& point, const Value& statistics) {
    // Building first means a cell made without dequeue still gets its subviews.
    build();
    // The layout uses the main screen's width, not the table's width.
    const PointRowLayout layout(point, statistics, Screen::main().size().width, TextMeasurer::shared());
    title_->setText(layout.title());
    title_->setFrame(layout.titleFrame());
    statistics_->setFrame(layout.statisticsFrame());
    statistics_->setAttributedText(layout.statisticsText());
    track_->setFrame(layout.trackFrame());
    fill_->setFrame(layout.fillFrame());
    practise_->setFrame(layout.buttonFrame());
    practise_->setImageEdgeInsets(layout.buttonImageInsets());
    line_->setFrame(layout.lineFrame());
}

std::optional<IndexPath> PointRowCell::rowOfButton(TableView& table, const Button& button) {
    // The button's container is taken to sit directly in the cell. Its centre is converted from
    // the container's parent into the table's coordinates, or used unconverted when there is no
    // parent.
    const auto container = button.superview();
    if (!container) return std::nullopt;
    const Rect frame = container->frame();
    const Point centre{frame.midX(), frame.midY()};
    const auto outer = container->superview();
    return table.indexPathForRowAtPoint(outer ? outer->convertPointTo(centre, &table) : centre);
}
