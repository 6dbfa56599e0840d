/*
 * Builds the two non-point rows of a catalogue list. The kind, fixed at construction, decides the
 * reuse identifier, the subviews and which setter applies. The description row sizes its label to
 * the text and places the line from it, while the up row has fixed frames.
 */
#include "catalogue/CatalogueTextCell.h"

#include "catalogue/ExerciseCatalogueModel.h"
#include "core/Theme.h"
#include "core/AttributedTexts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/UsingPlatform.h"

namespace {
// Each kind has its own identifier, so a dequeued cell is always of the kind asked for.
const char* identifier(CatalogueTextCell::Kind kind) {
    return kind == CatalogueTextCell::Kind::Description ? "desccell" : "upcell";
}
}  // namespace

std::shared_ptr<CatalogueTextCell> CatalogueTextCell::cellWithTableView(TableView& table, Kind kind) {
    if (auto reused = std::dynamic_pointer_cast<CatalogueTextCell>(table.dequeueReusableCell(identifier(kind))))
        return reused;
    return std::make_shared<CatalogueTextCell>(kind);
}

CatalogueTextCell::CatalogueTextCell(Kind kind)
    : TableViewCell(TableViewCellStyle::Default, identifier(kind)), kind_(kind) {
    label_ = std::make_shared<Label>();
    label_->setFont(Font::system(15));
    label_->setTextColor(Theme::colour(Theme::fontcolor_3));
    contentView()->addSubview(label_);
    // Only the up row gets the icon and a fixed title. The description row's label wraps freely,
    // and the row shows no selection.
    if (kind_ == Kind::Up) {
        icon_ = std::make_shared<ImageView>(Rect(17, 14, 16, 22));
        if (const std::string url = Theme::iconURL("return_up"); !url.empty()) icon_->setImageWithURL(url);
        contentView()->addSubview(icon_);
        label_->setText(ExerciseCatalogueModel::kUpTitle);
    } else {
        label_->setNumberOfLines(0);
        setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    line_ = std::make_shared<View>();
    line_->setBackgroundColor(Theme::colour(Theme::color_3, Color::lightGray()));
    contentView()->addSubview(line_);
}

void CatalogueTextCell::setDescription(const std::string& text, double width) {
    // The label starts 0 high at y 10, and fitting grows it to the text.
    label_->setFrame(Rect(15, 10, width - 30, 0));
    const auto attributed = AttributedTexts::lineSpaced(Value(text), 7);
    // When no line-spaced text comes back, the label is emptied, so a reused row does not keep the
    // old text.
    if (attributed) label_->setAttributedText(*attributed);
    else label_->setText("");
    label_->sizeToFit();
    // A blank text leaves the line where the label starts.
    const double bottom = label_->frame().maxY();
    // For a non-blank text 40 high, the label's bottom is 50 and the line goes at 60.
    line_->setFrame(Rect(0, Value(text).isBlank() ? bottom - 10 : bottom + 10, width, 0.5));
}

void CatalogueTextCell::setUp(double width) {
    // The label starts at x 50, right of the icon, which ends at 33. The line sits at 49.5, under
    // the 49-high label.
    label_->setFrame(Rect(50, 0, width - 120, 49));
    line_->setFrame(Rect(0, 49.5, width, 0.5));
}
