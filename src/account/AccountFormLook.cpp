/*
 * Builds the account forms' pieces from fixed sizes and the theme's colours, each returned
 * unplaced for the screen to add. A colour that may be unset is read with colourIfSet. Setters
 * that take the optional get it as it is. Other setters are called only when a colour is there, so
 * the view keeps its default. Button taps go through onTap.
 */
#include "account/AccountFormLook.h"

#include "core/RecordStore.h"
#include "core/AppUtils.h"
#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/UsingPlatform.h"

namespace {

// Wraps the action so that an empty std::function is never called; the control handed to the
// target is ignored.
void onTap(const std::shared_ptr<Button>& button, std::function<void()> action) {
    button->addTarget(ControlEvent::TouchUpInside, [action = std::move(action)](const std::shared_ptr<Control>&) {
        if (action) action();
    });
}

}  // namespace

std::shared_ptr<View> AccountFormLook::header(double width, const std::string& title, std::function<void()> back,
                                              const HeaderLayout& layout) {
    auto header = std::make_shared<View>(Rect(0, 0, width, kHeaderHeight));
    header->setBackgroundColor(Theme::colourIfSet(Theme::bgcolor_1));

    auto backButton = Button::create();
    // The back button covers 50 x 50 points from y 14; the arrow sits inside it at layout.arrowX,
    // 16 for sign-in and 20 for recovery.
    backButton->setFrame(Rect(0, 14, 50, 50));
    auto arrow = std::make_shared<ImageView>(Rect(layout.arrowX, 14, 12, 22));
    arrow->setImage(Image::named("arrow_whrite"));
    // With interaction off, touches on the arrow fall through to the button beneath it.
    arrow->setUserInteractionEnabled(false);
    backButton->addSubview(arrow);
    onTap(backButton, std::move(back));
    header->addSubview(backButton);

    // The title spans the whole header width and is centred. For sign-in it is 44 high at y 20;
    // for recovery it is 80 high from y 0.
    auto titleLabel = std::make_shared<Label>(Rect(0, layout.titleY, width, layout.titleHeight));
    titleLabel->setText(title);
    titleLabel->setFont(Font::boldSystem(17));
    titleLabel->setTextAlignment(TextAlignment::Center);
    // Falls back to white when fontcolor_1 is unset.
    titleLabel->setTextColor(Theme::colour(Theme::fontcolor_1, Color::white()));
    // The label lets touches through and carries kTitleTag (900).
    titleLabel->setUserInteractionEnabled(false);
    titleLabel->setTag(kTitleTag);
    header->addSubview(titleLabel);
    return header;
}

std::shared_ptr<Label> AccountFormLook::caption(const std::string& text, Rect frame) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::system(15));
    if (auto colour = Theme::colourIfSet(Theme::bgcolor_2)) label->setTextColor(*colour);
    return label;
}

std::shared_ptr<TextField> AccountFormLook::field(Rect frame, const std::string& placeholder, KeyboardType keyboard,
                                                  bool secure) {
    auto field = std::make_shared<TextField>();
    field->setFrame(frame);
    if (auto colour = Theme::colourIfSet(Theme::bgcolor_1)) field->setTextColor(*colour);
    field->setTintColor(Theme::colourIfSet(Theme::bgcolor_2));
    field->setBackgroundColor(Color::clear());
    // The whole field is drawn at half opacity, text and border included.
    field->setAlpha(0.5);
    field->setReturnKeyType(ReturnKeyType::Done);
    field->setKeyboardType(keyboard);
    field->setSecureTextEntry(secure);
    // The blank 10-point left view is shown always, which keeps typed text and placeholder off the
    // border.
    field->setLeftView(std::make_shared<View>(Rect(0, 0, 10, 40)));
    field->setLeftViewMode(TextFieldViewMode::Always);
    field->setCornerRadius(5);
    if (auto colour = Theme::colourIfSet(Theme::bgcolor_1)) field->setBorderColor(*colour);
    field->setBorderWidth(1);
    field->setPlaceholder(placeholder);
    return field;
}

std::shared_ptr<Button> AccountFormLook::filledButton(const std::string& title, Rect frame, double fontSize,
                                                      std::function<void()> action) {
    auto button = Button::create();
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(Color::white());
    // Passed the optional directly, while the title is white whatever the theme.
    button->setBackgroundColor(Theme::colourIfSet(Theme::bgcolor_2));
    button->titleLabel()->setFont(Font::boldSystem(fontSize));
    button->setCornerRadius(5);
    onTap(button, std::move(action));
    return button;
}

std::shared_ptr<Button> AccountFormLook::textButton(const std::string& title, Rect frame,
                                                    std::function<void()> action) {
    auto button = Button::create();
    button->setFrame(frame);
    button->setTitle(title);
    if (auto colour = Theme::colourIfSet(Theme::bgcolor_2)) button->setTitleColor(*colour);
    // The title is right-aligned inside the frame.
    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Right);
    button->titleLabel()->setFont(Font::system(15));
    onTap(button, std::move(action));
    return button;
}

// On a 568-point screen this is 568 - 64 = 504.
double AccountFormLook::heightUnderHeader() { return Screen::main().size().height - kHeaderHeight; }

std::string AccountFormLook::placeholder(const std::string& key) {
    const Value text = RecordStore::shared().baseData()["placeholder_text"][key];
    return text.shownText();
}
