/*
 * Builds a table row: a cell whose content view holds lazily made text, detail and image parts,
 * with optional background, selected-background and accessory views around it. Parts can be added
 * to the cell only after it is owned by a shared pointer, so every accessor and setter calls
 * installParts again. On layout the cell fills both backgrounds, places the accessory at the right
 * and narrows the content view by the room it takes, then places the labels by the cell's style.
 * Selection and highlight share one shown state that hides or shows the selected background and
 * switches the highlighted look of everything in the content view.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <limits>

#include "platform/text/TextMeasurer.h"

namespace platform {

namespace {

// The left inset of the image and the text, the gap after an image, and the right inset of the
// accessory and the text.
constexpr double kMargin = 15;
// Value2 rows have a fixed title column; with x = 15 the detail starts at 15 + 67 + 6 = 88.
constexpr double kValue2TitleWidth = 67;
constexpr double kValue2Gap = 6;

// Labels and image views in the row show their highlighted look while the row shows its selection.
void setHighlightedInTree(View& view, bool highlighted) {
    // Recurses into every subview, so labels nested in other views inside the content view change
    // too.
    for (const auto& sub : view.subviews()) {
        if (auto* label = dynamic_cast<Label*>(sub.get())) label->setHighlighted(highlighted);
        else if (auto* image = dynamic_cast<ImageView*>(sub.get())) image->setHighlighted(highlighted);
        // A Label or ImageView is still descended into after being set.
        setHighlightedInTree(*sub, highlighted);
    }
}

// The width the text needs on one line at this height; an infinite width leaves the measure
// unconstrained, and empty text gives 0 without measuring.
double textWidth(const Label& label, double height) {
    if (label.text().empty()) return 0;
    return label.sizeThatFits(Size{std::numeric_limits<double>::infinity(), height}).width;
}

}  // namespace

// The content view is made here but added later, because weak_from_this cannot work yet inside the
// constructor.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    contentView_ = std::make_shared<View>(Rect(0, 0, 320, 44));
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::installParts() {
    // Returns while nothing owns the cell yet; later accessor calls add the parts then.
    if (weak_from_this().expired()) return;  // still in a constructor
    // Each insert at index 0 goes below what is there, so from the bottom up the order becomes
    // background, selected background, content view, with the accessory on top; the superview
    // checks stop a part from being added twice.
    if (contentView_->superview().get() != this) insertSubview(contentView_, 0);
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() != this)
        insertSubview(selectedBackgroundView_, 0);
    if (backgroundView_ && backgroundView_->superview().get() != this) insertSubview(backgroundView_, 0);
    if (accessoryView_ && accessoryView_->superview().get() != this) addSubview(accessoryView_);
}

const std::shared_ptr<View>& TableViewCell::contentView() {
    installParts();
    return contentView_;
}

// Made on first use; the Value2 style replaces the 17-point system font with bold 12, blue and
// right alignment.
std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::system(17));
        if (style_ == TableViewCellStyle::Value2) {
            textLabel_->setFont(Font::boldSystem(12));
            textLabel_->setTextColor(Color::rgb(0, 122, 255));
            textLabel_->setTextAlignment(TextAlignment::Right);
        }
        textLabel_->setHighlightedTextColor(Color::white());
        contentView_->addSubview(textLabel_);
        installParts();
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    // A Default cell has no detail label, and every call returns null.
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        switch (style_) {
        case TableViewCellStyle::Value1:
            detailTextLabel_->setFont(Font::system(17));
            detailTextLabel_->setTextColor(Color::rgb(142, 142, 147));
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
            break;
        case TableViewCellStyle::Value2: detailTextLabel_->setFont(Font::system(15)); break;
        default: detailTextLabel_->setFont(Font::system(12)); break;
        }
        detailTextLabel_->setHighlightedTextColor(Color::white());
        contentView_->addSubview(detailTextLabel_);
        installParts();
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        // Index 0 keeps the image beneath labels already in the content view.
        contentView_->insertSubview(imageView_, 0);
        installParts();
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    // Setting the same view again does nothing; the old view is removed only while this cell still
    // holds it.
    if (accessoryView_ == view) return;
    if (accessoryView_ && accessoryView_->superview().get() == this) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    installParts();
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_ == view) return;
    if (backgroundView_ && backgroundView_->superview().get() == this) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    installParts();
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_ == view) return;
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    installParts();
    // A new selected background is hidden or shown at once to match the current state.
    applySelectionState();
    setNeedsLayout();
}

// The room at the right kept for a drawn accessory, taken off the content view's width in
// layoutSubviews.
double TableViewCell::accessoryWidth(TableViewCellAccessoryType type) {
    switch (type) {
    case TableViewCellAccessoryType::None: return 0;
    case TableViewCellAccessoryType::DisclosureIndicator: return 33;
    case TableViewCellAccessoryType::Checkmark: return 39;
    case TableViewCellAccessoryType::DetailButton: return 47;
    case TableViewCellAccessoryType::DetailDisclosureButton: return 67;
    }
    return 0;
}

Rect TableViewCell::accessoryRect() const {
    // A custom accessory view is placed in layoutSubviews instead, so there is no drawn mark.
    if (accessoryView_) return Rect();
    Size size = bounds().size;
    Size mark;
    switch (accessoryType_) {
    case TableViewCellAccessoryType::None: return Rect();
    case TableViewCellAccessoryType::DisclosureIndicator: mark = Size{8, 13}; break;
    case TableViewCellAccessoryType::Checkmark: mark = Size{14, 11}; break;
    case TableViewCellAccessoryType::DetailButton: mark = Size{22, 22}; break;
    case TableViewCellAccessoryType::DetailDisclosureButton: mark = Size{22 + 15 + 8, 22}; break;
    }
    // Centred vertically, kMargin from the right edge; a 320 by 44 cell with a disclosure mark of
    // 8 by 13 gives x = 297, y = 15.5.
    return Rect(size.width - kMargin - mark.width, (size.height - mark.height) / 2, mark.width, mark.height);
}

bool TableViewCell::showsSelection() const {
    // Selection style None keeps both selection and highlight from showing.
    return (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
    selected_ = selected;
    applySelectionState();
}

void TableViewCell::setHighlighted(bool highlighted, bool /*animated*/) {
    highlighted_ = highlighted;
    applySelectionState();
}

void TableViewCell::applySelectionState() {
    bool shows = showsSelection();
    if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!shows);
    setHighlightedInTree(*contentView_, shows);
}

void TableViewCell::prepareForReuse() {
    // Both calls pass through applySelectionState, so the reused cell shows no selection.
    setHighlighted(false);
    setSelected(false);
}

void TableViewCell::layoutSubviews() {
    installParts();
    Size size = bounds().size;
    if (backgroundView_) backgroundView_->setFrame(Rect(Point{}, size));
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(Rect(Point{}, size));
    double reserved = accessoryWidth(accessoryType_);
    if (accessoryView_) {
        Size accessory = accessoryView_->frame().size;
        accessoryView_->setFrame(Rect(size.width - kMargin - accessory.width, (size.height - accessory.height) / 2,
                                      accessory.width, accessory.height));
        // A custom view replaces the type's room: a 30-wide view keeps 30 + 15 + 5 = 50, leaving a
        // 270-wide content view in a 320-wide cell.
        reserved = accessory.width + kMargin + 5;
    }
    Size content{std::max(0.0, size.width - reserved), size.height};
    contentView_->setFrame(Rect(Point{}, content));
    layoutBuiltInParts(content);
}

void TableViewCell::layoutBuiltInParts(Size content) {
    double x = kMargin;
    double height = content.height;
    if (imageView_) {
        auto image = imageView_->image();
        Size picture = image ? image->size() : Size{};
        imageView_->setFrame(Rect(kMargin, (height - picture.height) / 2, picture.width, picture.height));
        // An image without width leaves the text at x = 15; a 40-wide image moves it to 15 + 40 +
        // 15 = 70.
        if (picture.width > 0) x = kMargin + picture.width + kMargin;
    }
    double available = std::max(0.0, content.width - x - kMargin);
    switch (style_) {
    case TableViewCellStyle::Default:
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, available, height));
        break;
    case TableViewCellStyle::Value1: {
        // The detail takes the width its text needs, at most what is available, against the right
        // margin; with 290 available and a 60-wide detail in a 320 content view it sits at x = 245
        // and the title gets at most 290 - 60 - 10 = 220.
        double detail = detailTextLabel_ ? std::min(available, textWidth(*detailTextLabel_, height)) : 0;
        if (detailTextLabel_) detailTextLabel_->setFrame(Rect(content.width - kMargin - detail, 0, detail, height));
        if (textLabel_) {
            double room = std::max(0.0, available - detail - (detail > 0 ? 10 : 0));
            textLabel_->setFrame(Rect(x, 0, std::min(room, textWidth(*textLabel_, height)), height));
        }
        break;
    }
    case TableViewCellStyle::Value2: {
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, kValue2TitleWidth, height));
        double detailX = x + kValue2TitleWidth + kValue2Gap;
        if (detailTextLabel_)
            detailTextLabel_->setFrame(Rect(detailX, 0, std::max(0.0, content.width - detailX - kMargin), height));
        break;
    }
    case TableViewCellStyle::Subtitle: {
        const TextMeasurer& measurer = TextMeasurer::shared();
        // Only a label with text takes a line's height, and the two lines are centred together as
        // one block.
        double textHeight = textLabel_ && !textLabel_->text().empty() ? measurer.lineHeight(textLabel_->font()) : 0;
        double detailHeight =
            detailTextLabel_ && !detailTextLabel_->text().empty() ? measurer.lineHeight(detailTextLabel_->font()) : 0;
        double top = (height - textHeight - detailHeight) / 2;
        if (textLabel_) textLabel_->setFrame(Rect(x, top, available, textHeight));
        if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x, top + textHeight, available, detailHeight));
        break;
    }
    }
}

}  // namespace platform
