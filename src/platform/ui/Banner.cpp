/*
 * Builds a coloured banner whose labels are set up when it is made but attached and laid out only
 * by fitToWidth, which sizes the banner to its text.
 */
#include "platform/ui/Banner.h"

#include "platform/ui/Label.h"

namespace platform {

namespace {
constexpr double kPadding = 10;
Color errorColor() { return Color::rgb(222, 74, 69); }
Color successColor() { return Color::rgb(97, 190, 104); }
}  // namespace

Banner::Banner(BannerKind kind, std::string title, std::string subtitle)
    : kind_(kind), title_(std::move(title)), subtitle_(std::move(subtitle)), titleLabel_(std::make_shared<Label>()),
      subtitleLabel_(std::make_shared<Label>()) {
    // Error takes errorColor; any other kind takes successColor.
    setBackgroundColor(kind_ == BannerKind::Error ? errorColor() : successColor());
    titleLabel_->setText(title_);
    titleLabel_->setFont(Font::boldSystem(15));
    titleLabel_->setTextColor(Color::white());
    titleLabel_->setNumberOfLines(0);
    subtitleLabel_->setText(subtitle_);
    subtitleLabel_->setFont(Font::system(13));
    subtitleLabel_->setTextColor(Color::white());
    subtitleLabel_->setNumberOfLines(0);
    subtitleLabel_->setHidden(subtitle_.empty());
}

Banner::~Banner() = default;

void Banner::fitToWidth(double width, double topInset) {
    // Parts join the tree here: a view cannot adopt subviews while it is being made.
    if (titleLabel_->superview().get() != this) addSubview(titleLabel_);
    // The checks keep repeated calls from adding a label twice; the subtitle label joins even when
    // the subtitle is empty, and stays hidden.
    if (subtitleLabel_->superview().get() != this) addSubview(subtitleLabel_);
    const double inner = width - 2 * kPadding;
    double y = topInset + kPadding;
    Size t = titleLabel_->sizeThatFits(Size{inner, 1e6});
    titleLabel_->setFrame(Rect(kPadding, y, inner, t.height));
    y += t.height;
    if (!subtitle_.empty()) {
        Size s = subtitleLabel_->sizeThatFits(Size{inner, 1e6});
        subtitleLabel_->setFrame(Rect(kPadding, y + 4, inner, s.height));
        y += 4 + s.height;
    }
    // The frame starts at y 0, so it covers the top inset too: width 320, inset 20, a title 18
    // high and a subtitle 16 high give a title at y 30, a subtitle at y 52 and a height of 78.
    setFrame(Rect(0, 0, width, y + kPadding));
}

}  // namespace platform
