/*
 * Lays out the rating prompt in a full-screen view: a box three quarters of the screen wide
 * holding the text and three stacked buttons. The box is centred vertically by the height its
 * contents need. setShowContent records the offer before building anything. Each button closes the
 * shared popup before doing its own action.
 */
#include "home/ScoreView.h"

#include "core/Theme.h"
#include "core/AppNotifications.h"
#include "core/AttributedTexts.h"
#include "home/RatingPrompt.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/services/AppStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Screen.h"
#include "platform/UsingPlatform.h"

ScoreView::ScoreView() : View(Rect()) {
    setBackgroundColor(Color::clear());
    setCornerRadius(5);
}

void ScoreView::setShowContent(const Value& content) {
    // Recording at build time counts the offer as made whichever button is tapped, or none.
    RatingPrompt::recordOffer();
    const Size screen = Screen::main().size();
    // Rows sit 15 points inside each side of the box; on a 375-wide screen the box is 281.25 wide
    // and each row 251.25.
    const double width = 0.75 * screen.width - 30;

    box_ = std::make_shared<View>();
    box_->setBackgroundColor(Color::fromHex(0xf6f6f6));
    box_->setCornerRadius(6);
    addSubview(box_);

    auto text = std::make_shared<Label>(Rect(15, 20, width, 0));
    text->setFont(Font::system(16));
    text->setTextColor(Color::fromHex(0x4c4c4c));
    text->setNumberOfLines(0);
    if (auto attributed = AttributedTexts::lineSpaced(Value(content["pfk_bt"].shownText()), 7)) {
        text->setAttributedText(*attributed);
    }
    // sizeToFit only measures the height; the frame is then reset to the full width so centred
    // lines span the row.
    text->sizeToFit();
    text->setFrame(Rect(15, 20, width, text->frame().size.height));
    text->setTextAlignment(TextAlignment::Center);
    box_->addSubview(text);

    // Buttons are 38 high at a 46-point step, leaving 8 points between them.
    const double firstTop = text->frame().maxY() + 25;
    auto rate = choice(Rect(15, firstTop, width, 38), content["pfk_mshp"], true);
    rate->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ScoreView::pfAction));
    auto feedback = choice(Rect(15, firstTop + 46, width, 38), content["pfk_qtyj"], false);
    feedback->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ScoreView::tcAction));
    auto later = choice(Rect(15, firstTop + 92, width, 38), content["pfk_yhzs"], false);
    later->addTarget(ControlEvent::TouchUpInside, bindWeak(this, &ScoreView::cancelAction));

    const double bottom = later->frame().maxY();
    // The box is 15 points taller than its last button, then centred. A last button ending at 300
    // on a 667-high screen gives a 315-high box at y 176.
    box_->setFrame(Rect((screen.width - 0.75 * screen.width) / 2, (screen.height - bottom - 15) / 2,
                        0.75 * screen.width, bottom + 15));
    setFrame(Rect(0, 0, screen.width, screen.height));
}

std::shared_ptr<Button> ScoreView::choice(Rect frame, const Value& title, bool filled) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title.shownText());
    button->titleLabel()->setFont(Font::system(16));
    const Color white = Theme::colour(Theme::fontcolor_1, Color::white());
    const Color accent = Theme::colour(Theme::bgcolor_2);
    button->setTitleColor(filled ? white : accent);
    // Every button highlights on the same background; outlined buttons switch to the white title
    // so it stays readable.
    if (!filled) button->setTitleColor(white, ControlState::Highlighted);
    button->setBackgroundImage(Image::withColor(filled ? accent : white));
    button->setBackgroundImage(Image::withColor(Theme::colour(Theme::bgcolor_1)), ControlState::Highlighted);
    button->setCornerRadius(3);
    button->setClipsToBounds(true);
    if (!filled) {
        button->setBorderWidth(0.5);
        button->setBorderColor(Color::fromHex(0xd6d6d6));
    }
    box_->addSubview(button);
    return button;
}

void ScoreView::pfAction() {
    // The popup is hidden before the store page opens.
    cancelAction();
    AppStore::shared().openStorePage();
}

void ScoreView::tcAction() {
    cancelAction();
    NotificationCenter::defaultCenter().post(AppNotifications::kTcNotify);
}

void ScoreView::cancelAction() { Popup::shared()->hide(true); }
