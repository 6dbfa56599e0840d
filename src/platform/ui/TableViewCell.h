#pragma once
// One row of a table. Screens put their own views in the content view, or use the built-in text label,
// detail label and image view, which are laid out like the phone's four cell styles. The accessory on the
// right (built-in kinds or a view) narrows the content view. Cells are recycled by reuse identifier.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

enum class TableViewCellStyle {
    Default,   // image, then text
    Value1,    // text left, grey detail right-aligned
    Value2,    // small blue text right-aligned in a narrow column, detail after it
    Subtitle,  // text above, small detail below
};

enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };

enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = "");
    explicit TableViewCell(std::string reuseIdentifier)
        : TableViewCell(TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
    ~TableViewCell() override;

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    // The view that holds the row's content; screens add their subviews here.
    const std::shared_ptr<View>& contentView();
    // Built on first use inside the content view. The detail label exists for every style but Default,
    // where this returns null.
    std::shared_ptr<Label> textLabel();
    std::shared_ptr<Label> detailTextLabel();
    std::shared_ptr<ImageView> imageView();
    // The built-in parts when they have been made (null otherwise), without making them.
    std::shared_ptr<Label> existingTextLabel() const { return textLabel_; }
    std::shared_ptr<Label> existingDetailTextLabel() const { return detailTextLabel_; }
    std::shared_ptr<ImageView> existingImageView() const { return imageView_; }

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // A view in place of the built-in accessory, placed at the right edge, centred vertically.
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);
    // Where the built-in accessory is drawn (cell coordinates); empty without one or with an accessory view.
    Rect accessoryRect() const;

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    // Whether the row shows its selection colour now (selected or highlighted, and a selection style).
    bool showsSelection() const;

    // Behind the content; the selected one shows only while the row shows its selection.
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    // Left and right inset of the line under the row; empty means the table's.
    std::optional<EdgeInsets> separatorInset() const { return separatorInset_; }
    void setSeparatorInset(std::optional<EdgeInsets> inset) { separatorInset_ = inset; }

    // Called when the table hands the cell out again from its reuse queue; clears the selection.
    virtual void prepareForReuse();

    // Puts the content view (and backgrounds) into the cell. Constructors cannot add subviews, so the
    // first use after construction does it; the table calls it before showing a cell.
    void installParts();

    void layoutSubviews() override;
    std::string typeName() const override { return "TableViewCell"; }

    // Room the built-in accessories take from the right of the content view.
    static double accessoryWidth(TableViewCellAccessoryType type);
    // The colour a row shows while selected, when it has no selected background view.
    static Color defaultSelectionColor() { return Color::rgb(217, 217, 217); }

private:
    void applySelectionState();
    void layoutBuiltInParts(Size content);

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    std::optional<EdgeInsets> separatorInset_;
};

}  // namespace platform
