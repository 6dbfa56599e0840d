/*
 * Builds one editor row straight into the parent view. The row has a field inset on both sides,
 * with its caption as an always-shown left view, and an underline added beside the field rather
 * than inside it. The row keeps both views, and the field's editing events recolour the underline,
 * so nothing else needs wiring.
 */
#include "account/EditorFieldRow.h"

#include "account/AccountViews.h"
#include "core/Theme.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

EditorFieldRow::EditorFieldRow(View& parent, double top, const std::string& caption, double captionWidth,
                               const std::string& placeholder, double underlineGap) {
    // With a 375-wide parent, the field and the underline are 345 wide.
    const double width = parent.frame().width() - 2 * kInset;
    field_ = std::make_shared<TextField>(Rect(kInset, top, width, kHeight));
    field_->setFont(Font::system(15));
    field_->setTextColor(Color::fromHex(0x808080));
    field_->setTintColor(Theme::colourIfSet(Theme::bgcolor_1));
    field_->setReturnKeyType(ReturnKeyType::Done);
    field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field_->setPlaceholder(placeholder);
    auto label =
        AccountViews::clearLabel(Rect(0, 0, captionWidth, kHeight), 15, Theme::colourIfSet(Theme::fontcolor_4));
    label->setText(caption);
    field_->setLeftView(label);
    field_->setLeftViewMode(TextFieldViewMode::Always);
    parent.addSubview(field_);

    // The underline sits below the field's bottom plus the gap: top 100 and gap 1 put it at 141.
    underline_ = std::make_shared<View>(Rect(kInset, top + kHeight + underlineGap, width, kUnderlineHeight));
    underline_->setBackgroundColor(Color::lightGray());
    parent.addSubview(underline_);

    // The underline belongs to the row, which lives as long as the screen holding the field.
    std::weak_ptr<View> line = underline_;
    // The underline is captured weakly, so an editing event that arrives after the underline is
    // gone changes nothing.
    field_->addTarget(ControlEvent::EditingDidBegin, [line](const std::shared_ptr<Control>&) {
        if (auto view = line.lock()) view->setBackgroundColor(Theme::colour(Theme::bgcolor_2, Color::lightGray()));
    });
    field_->addTarget(ControlEvent::EditingDidEnd, [line](const std::shared_ptr<Control>&) {
        if (auto view = line.lock()) view->setBackgroundColor(Color::lightGray());
    });
    field_->addTarget(ControlEvent::EditingDidEndOnExit,
                      [](const std::shared_ptr<Control>& control) { control->resignFirstResponder(); });
}

// Top 100 and gap 1 give 141.5.
double EditorFieldRow::bottom() const { return underline_->frame().y() + kUnderlineHeight; }
