/*
 * Builds one reusable row of a question book and fills it per node. cellWithTableView dequeues a
 * row of the book's kind or makes one and builds its subviews once. Each fill then only sets
 * frames, texts and images from a fresh BookRowLayout. The practice button reports pointId_ from
 * the latest fill through onPractise_, so a reused row always reports the point it currently
 * shows.
 */
#include "review/QuestionBookCell.h"

#include "core/WholeNumber.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "core/Theme.h"
#include "platform/UsingPlatform.h"

namespace {

// A view filled with a theme colour, light grey when the slot has none; used for the connector,
// the bar shares and the separator.
std::shared_ptr<ImageView> filled(ThemeColour slot, int tag) {
    auto view = std::make_shared<ImageView>();
    view->setImage(Image::withColor(Theme::colour(slot, Color::lightGray())));
    view->setTag(tag);
    return view;
}

std::shared_ptr<Label> partLabel(double fontSize, int tag) {
    auto label = std::make_shared<Label>();
    label->setFont(Font::system(fontSize));
    label->setTextColor(Theme::colour(Theme::fontcolor_3));
    label->setTag(tag);
    return label;
}

// Every book other than Wrongs shares the "collectcell" identifier.
const char* identifierOf(BookRowLayout::Book book) {
    return book == BookRowLayout::Book::Wrongs ? "wrongcell" : "collectcell";
}

}  // namespace

QuestionBookCell::QuestionBookCell(BookRowLayout::Book book, std::string reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, std::move(reuseIdentifier)), book_(book) {}

std::shared_ptr<QuestionBookCell> QuestionBookCell::cellWithTableView(TableView& table, BookRowLayout::Book book) {
    // A dequeued cell of another class fails the cast and a new one is made instead.
    if (auto reused = std::dynamic_pointer_cast<QuestionBookCell>(table.dequeueReusableCell(identifierOf(book))))
        return reused;
    auto cell = std::make_shared<QuestionBookCell>(book, identifierOf(book));
    // Subviews are built only for new cells; reused ones already have them and are just refilled.
    cell->build();
    return cell;
}

void QuestionBookCell::build() {
    const auto& content = contentView();
    connector_ = filled(Theme::color_4, kConnectorTag);
    content->addSubview(connector_);
    icon_ = std::make_shared<ImageView>();
    icon_->setTag(kIconTag);
    content->addSubview(icon_);
    name_ = partLabel(15, kNameTag);
    content->addSubview(name_);
    count_ = partLabel(14, kCountTag);
    if (book_ == BookRowLayout::Book::Favourites) count_->setTextAlignment(TextAlignment::Center);
    content->addSubview(count_);
    if (book_ == BookRowLayout::Book::Wrongs) {
        int tag = kFirstBarTag;
        // Bar views are added in theme order 101, 102, 103 with tags 6001 to 6003, and fill sets
        // their frames in the same order.
        for (ThemeColour slot : {Theme::color_101, Theme::color_102, Theme::color_103}) {
            bar_.push_back(filled(slot, tag++));
            content->addSubview(bar_.back());
        }
    }

    practise_ = std::make_shared<Button>();
    practise_->setTag(kPractiseTag);
    const std::string icon = Theme::iconURL("lianxi");
    // With no icon URL the button keeps no image; its clear title stays invisible either way.
    if (!icon.empty()) practise_->setImageWithURL(icon);
    practise_->setTitleColor(Color::clear());
    // The tap handler holds the cell weakly, so the button does not keep its own cell alive.
    std::weak_ptr<QuestionBookCell> weak = self<QuestionBookCell>();
    practise_->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
        auto cell = weak.lock();
        if (cell && cell->onPractise_) cell->onPractise_(cell->pointId_);
    });
    content->addSubview(practise_);
    separator_ = filled(Theme::color_4, kSeparatorTag);
    content->addSubview(separator_);
}

void QuestionBookCell::fill(const BookTree::Node& node, int row, int rowCount, double width) {
    // The layout is rebuilt from the book kind and width on each fill, so width changes apply to
    // reused rows.
    const BookRowLayout layout(book_, width);
    const Value& record = node.record();
    const bool wrongs = book_ == BookRowLayout::Book::Wrongs;

    connector_->setFrame(layout.connectorFrame(row, rowCount, node.isOpened()));
    icon_->setFrame(layout.iconFrame(node.level()));
    icon_->setImage(Image::named(BookRowLayout::iconName(node.hasChildList(), node.isOpened())));
    name_->setFrame(layout.nameFrame());
    name_->setText(record["name"].shownText());
    count_->setFrame(layout.countFrame());
    // Wrong-question rows count "total", favourite rows "c_t".
    count_->setText(wholeNumber(record[wrongs ? "total" : "c_t"]));
    if (wrongs) {
        // The three share ratios are passed in the same order as the bar views, so segments[i]
        // frames bar_[i].
        const auto segments = layout.barSegments(record["wro_tr"], record["wro_kr"], record["wro_cr"]);
        for (std::size_t i = 0; i < bar_.size(); ++i) bar_[i]->setFrame(segments[i]);
    }
    // Stored for the tap handler and also written into the button's title.
    pointId_ = record["id"].intValue();
    practise_->setFrame(layout.buttonFrame());
    practise_->setImageEdgeInsets(layout.buttonImageInsets());
    practise_->setTitle(std::to_string(pointId_));
    separator_->setFrame(layout.separatorFrame());
}
