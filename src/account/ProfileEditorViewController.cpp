/*
 * Implements the editor frame's shared behaviour: a tap recognizer that ends editing, field rows
 * appended in order, the confirm button wired to submitAction, and a banner helper for the checks.
 * Rows and the button go into form(), which a subclass may replace, so a subclass that overrides
 * form() must have that view ready before it adds rows. textOf indexes rows in the order addRow
 * created them.
 */
#include "account/ProfileEditorViewController.h"

#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

void ProfileEditorViewController::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    // A weak pointer, so the recognizer attached to the view does not keep its controller alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto tap = std::make_shared<TapGestureRecognizer>([weak](TapGestureRecognizer&) {
        if (auto self = weak.lock()) self->view()->endEditing(true);
    });
    // Touches still reach the fields and the button, so a tap on a field focuses it and a tap on
    // the confirm button still fires it.
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);
}

View& ProfileEditorViewController::form() { return *view(); }

EditorFieldRow& ProfileEditorViewController::addRow(double top, const std::string& caption, double captionWidth,
                                                    const std::string& placeholder, double underlineGap) {
    rows_.emplace_back(form(), top, caption, captionWidth, placeholder, underlineGap);
    return rows_.back();
}

void ProfileEditorViewController::addConfirmButton(const std::string& title, double top) {
    const double inset = EditorFieldRow::kInset;
    // The button spans the form minus the inset on each side; with a form 320 wide and an inset of
    // 15, it sits at x 15 and is 290 wide.
    confirm_ = std::make_shared<Button>(Rect(inset, top, form().frame().width() - 2 * inset, kButtonHeight));
    confirm_->setBackgroundColor(Theme::colourIfSet(Theme::bgcolor_1));
    confirm_->setTitle(title);
    confirm_->setTitleColor(Theme::colour(Theme::fontcolor_1, Color::white()));
    confirm_->setCornerRadius(5);
    std::weak_ptr<ViewController> weak = weak_from_this();
    confirm_->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>&) {
        // The cast holds because the weak pointer came from this controller; a null lock means the
        // screen is gone, and the tap does nothing.
        auto self = std::static_pointer_cast<ProfileEditorViewController>(weak.lock());
        if (!self) return;
        self->view()->endEditing(true);
        self->submitAction();
    });
    form().addSubview(confirm_);
}

// at() throws std::out_of_range for an index past the rows added so far.
std::string ProfileEditorViewController::textOf(std::size_t row) const { return rows_.at(row).field()->text(); }

// The banner shows only when a failure message exists; no failure means the form may be sent.
bool ProfileEditorViewController::passes(const std::optional<std::string>& failure) {
    if (failure) showErrorMessageWithString(*failure);
    return !failure;
}
