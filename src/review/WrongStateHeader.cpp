/*
 * Lays three state buttons across the header, each carrying a count label and a caption label, and
 * reports taps through onState_ with the button's tag. The views are built lazily on the first
 * update. Every update rewrites the counts from the data, asks WrongStateLayout for frames from
 * the header width and the three shares, and applies them, animated or not.
 */
#include "review/WrongStateHeader.h"

#include "core/WholeNumber.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "core/Theme.h"
#include "review/WrongStateLayout.h"
#include "platform/UsingPlatform.h"

// This order is the buttons' left-to-right order and the order of the three arrays. The second and
// third strings are the keys of each state's count and share in the book's data.
const std::array<WrongStateHeader::Part, 3> WrongStateHeader::kParts = {{
    {kWaitingTag, "wro_t", "wro_tr", "待消灭", Theme::color_101, Theme::color_101_1},
    {kGoingTag, "wro_k", "wro_kr", "将消灭", Theme::color_102, Theme::color_102_1},
    {kGoneTag, "wro_c", "wro_cr", "已消灭", Theme::color_103, Theme::color_103_1},
}};

namespace {
// Count labels 2011, 3011, 4011 and caption labels 2012, 3012, 4012, left to right.
constexpr int kFirstCountTag = 2011;
constexpr int kLabelTagStep = 1000;
}  // namespace

WrongStateHeader::WrongStateHeader(double width) : View(Rect(0, 0, width, WrongStateLayout::kHeaderHeight)) {
    setBackgroundColor(Color::white().withAlpha(0.6));
}

void WrongStateHeader::build() {
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        const Part& part = kParts[i];
        auto button = std::make_shared<Button>();
        button->setTag(part.tag);
        button->setBackgroundImage(Image::withColor(Theme::colour(part.colour)));
        button->setCornerRadius(5);
        button->setBorderWidth(1);
        button->setBorderColor(Theme::colour(part.border));
        button->setClipsToBounds(true);
        std::weak_ptr<WrongStateHeader> weak = self<WrongStateHeader>();
        // Passes on the tapped control's own tag so the callback can tell the buttons apart.
        // Nothing happens when no callback is set or the header is gone.
        button->addTarget(ControlEvent::TouchUpInside, [weak](const std::shared_ptr<Control>& control) {
            auto header = weak.lock();
            if (header && header->onState_) header->onState_(control->tag());
        });

        auto count = std::make_shared<Label>();
        count->setTag(kFirstCountTag + static_cast<int>(i) * kLabelTagStep);
        count->setFont(Font::system(28));
        count->setTextColor(Color::white());
        count->setTextAlignment(TextAlignment::Center);
        // The labels ignore touches so that taps on them reach the button beneath.
        count->setUserInteractionEnabled(false);
        button->addSubview(count);

        auto caption = std::make_shared<Label>();
        caption->setTag(kFirstCountTag + 1 + static_cast<int>(i) * kLabelTagStep);
        caption->setText(part.caption);
        caption->setFont(Font::system(13));
        caption->setTextColor(Color::white().withAlpha(0.8));
        caption->setTextAlignment(TextAlignment::Center);
        caption->setUserInteractionEnabled(false);
        button->addSubview(caption);

        addSubview(button);
        buttons_[i] = button;
        counts_[i] = count;
        captions_[i] = caption;
    }
}

void WrongStateHeader::update(const Value& data, bool animated) {
    // buttons_[0] stays null until the first build, so only the first update builds the views and
    // later ones reuse them.
    if (!buttons_[0]) build();
    // Each count is read by its part's key and shown through wholeNumber.
    for (std::size_t i = 0; i < kParts.size(); ++i) counts_[i]->setText(wholeNumber(data[kParts[i].countKey]));
    const auto frames = WrongStateLayout::buttonFrames(frame().width(), data[kParts[0].shareKey],
                                                       data[kParts[1].shareKey], data[kParts[2].shareKey]);
    // The block captures a copy of the frames, so the animation does not rely on the local array.
    auto place = [this, frames] {
        for (std::size_t i = 0; i < kParts.size(); ++i) {
            buttons_[i]->setFrame(frames[i]);
            counts_[i]->setFrame(WrongStateLayout::countFrame(frames[i].width()));
            captions_[i]->setFrame(WrongStateLayout::captionFrame(frames[i].width()));
        }
    };
    if (animated) View::animate(kAnimationDuration, place);
    else place();
}
