/*
 * Builds the personal centre's header once: a round photo button, a nickname pill, an experience
 * bar with its level label, and a three-column counter strip. It then sets its own height to the
 * strip's bottom. create pairs the constructor, which makes a zero-height view, with build, which
 * adds the subviews. update fills every part from a user record and can run again for each new
 * record. Taps on the photo and on the pill call onPhoto and onNickname when they are set.
 */
#include "account/PersonalHeaderView.h"

#include "account/AccountViews.h"
#include "account/PersonalCentreRows.h"
#include "core/AttributedTexts.h"
#include "core/Theme.h"
#include "core/RecordStore.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kPillLeft = 15;
constexpr double kPillTop = 35;
constexpr double kPillHeight = 34;
constexpr double kPillIconSize = 18;
constexpr double kTrackGap = 40;
constexpr double kBarHeight = 3;
constexpr double kLevelHeight = 24;
constexpr double kStripGap = 12;
constexpr double kCounterHeight = 40;
constexpr double kCaptionHeight = 20;

// Clear, centred label in fontcolor_1, used for the level text and for the strip's counters and
// captions.
std::shared_ptr<Label> centredLabel(Rect frame, double fontSize) {
    auto label = AccountViews::clearLabel(frame, fontSize, Theme::colourIfSet(Theme::fontcolor_1));
    label->setTextAlignment(TextAlignment::Center);
    return label;
}

}  // namespace

std::shared_ptr<PersonalHeaderView> PersonalHeaderView::create(double width) {
    auto header = std::make_shared<PersonalHeaderView>(width);
    header->build();
    return header;
}

PersonalHeaderView::PersonalHeaderView(double width) : View(Rect(0, 0, width, 0)), width_(width) {}

void PersonalHeaderView::build() {
    setBackgroundColor(Theme::colourIfSet(Theme::bgcolor_2));

    // Centred horizontally. A corner radius of half its size, with clipping, makes it round.
    photo_ = std::make_shared<Button>(Rect((width_ - kPhotoSize) / 2, kPhotoTop, kPhotoSize, kPhotoSize));
    photo_->setCornerRadius(kPhotoSize / 2);
    photo_->setClipsToBounds(true);
    photo_->setBorderWidth(1);
    photo_->setBorderColor(Color::white());
    // A tap does nothing while onPhoto is empty.
    photo_->addTarget(ControlEvent::TouchUpInside, bindWeak(this, [](PersonalHeaderView& header) {
                          if (header.onPhoto) header.onPhoto();
                      }));
    addSubview(photo_);

    // For a width of 375 the pill is (375 - 110) / 2 = 132.5 wide.
    const double pillWidth = (width_ - 110) / 2;
    auto pillImage = Image::named("username_bg");
    pill_ = std::make_shared<ImageView>(Rect(kPillLeft, kPillTop, pillWidth, kPillHeight));
    // Without the named image the pill has no image.
    if (pillImage) pill_->setImage(pillImage->stretchable(20, 0));
    // Image views ignore touches unless this is enabled, so the tap recogniser needs it.
    pill_->setUserInteractionEnabled(true);
    pill_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(bindWeak(this, [](PersonalHeaderView& header) {
        if (header.onNickname) header.onNickname();
    })));
    // The icon sits 26 from the pill's right end and 8 down, which centres it: (34 - 18) / 2 = 8.
    pillIcon_ = std::make_shared<ImageView>(Rect(pillWidth - 26, 8, kPillIconSize, kPillIconSize));
    pill_->addSubview(pillIcon_);
    // The label runs from 4 to 34 short of the right end, leaving room for the icon. Long names
    // lose their middle.
    nickname_ = std::make_shared<Label>(Rect(4, 0, pillWidth - 34, kPillHeight));
    nickname_->setBackgroundColor(std::nullopt);
    nickname_->setFont(Font::system(15));
    nickname_->setTextColor(Color::fromHex(0x808080));
    nickname_->setTextAlignment(TextAlignment::Right);
    nickname_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    pill_->addSubview(nickname_);
    addSubview(pill_);

    // For a width of 375: the track starts at (187.5 - 40) / 2 = 73.75, is 222.5 wide, and ends at
    // 296.25.
    const double trackLeft = (width_ / 2 - 40) / 2;
    const double trackWidth = width_ / 2 + 35;
    const double trackTop = kPhotoTop + kPhotoSize + kTrackGap;
    track_ = std::make_shared<View>(Rect(trackLeft, trackTop, trackWidth, kBarHeight));
    track_->setBackgroundColor(Theme::colour(Theme::bgcolor_1, Color::white()));
    addSubview(track_);
    // The fill starts at zero width over the track's origin, and update sets its width.
    fill_ = std::make_shared<View>(Rect(trackLeft, trackTop, 0, kBarHeight));
    fill_->setBackgroundColor(Theme::colour(Theme::fontcolor_1, Color::white()));
    addSubview(fill_);
    // The level label sits directly above the bar, at the same width.
    level_ = centredLabel(Rect(trackLeft, trackTop - kLevelHeight, trackWidth, kLevelHeight), 13);
    addSubview(level_);

    const double stripTop = trackTop + kBarHeight + kStripGap;
    strip_ = std::make_shared<ImageView>(Rect(0, stripTop, width_, kStripHeight));
    strip_->setImage(Image::withColor(Theme::colour(Theme::bgcolor_8, Color::white())));
    const char* captions[] = {"与您相伴", "坚持练题", "巩固错题"};
    for (int column = 0; column < 3; ++column) {
        // Three equal columns of width / 3. Each caption overlaps the last 3 points of its counter
        // (37 against 40).
        const double left = column * width_ / 3;
        counters_[column] = centredLabel(Rect(left, 0, width_ / 3, kCounterHeight), 28);
        strip_->addSubview(counters_[column]);
        auto caption = centredLabel(Rect(left, kCounterHeight - 3, width_ / 3, kCaptionHeight), 13);
        caption->setText(captions[column]);
        strip_->addSubview(caption);
    }
    addSubview(strip_);
    // The header's height is known only here: it ends at the strip's bottom.
    setFrame(Rect(0, 0, width_, stripTop + kStripHeight));
}

void PersonalHeaderView::update(const Value& record) {
    photo_->setBackgroundImageWithURL(record["img"].serverText());
    pillIcon_->setImageWithURL(Theme::iconURL("unicon"));
    nickname_->setText(record["nickname"].serverText());
    Rect fill = fill_->frame();
    // Only the width changes; the fill keeps the origin build gave it.
    fill_->setFrame(Rect(fill.x(), fill.y(),
                         PersonalCentreRows::experienceWidth(record["exp_rate"], track_->frame().width()),
                         fill.height()));
    // The level text and the level name are joined by two spaces.
    level_->setText(record["level_text"].serverText() + "  " + record["level_name"].serverText());
    const char* keys[] = {"userd_days", "amount_lt", "amount_gg"};
    const char* units[] = {" 天", " 道", " 道"};
    // Each counter pairs its value in size 28 with its unit in size 11, so 30 userd_days shows as
    // 30 followed by " 天".
    for (int column = 0; column < 3; ++column) {
        counters_[column]->setAttributedText(AttributedTexts::twoParts(
            Value((record[keys[column]]).serverText()), Font::system(28), Value(units[column]), Font::system(11)));
    }
}
