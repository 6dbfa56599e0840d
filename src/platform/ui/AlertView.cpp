/*
 * Builds an alert on ChoiceView with the cancel button at index 0, adds the title and message
 * labels and the buttons to a rounded, clipped box, and in layoutSubviews stacks them at the fixed
 * kWidth and centres the box in the view. Presses come back through report, which tells the
 * delegate and then on_click.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {
std::vector<std::string> alertButtons(const std::string& cancel, std::vector<std::string> others) {
    std::vector<std::string> all;
    if (!cancel.empty()) all.push_back(cancel);
    for (auto& o : others) all.push_back(std::move(o));
    return all;
}

constexpr double kPadding = 16;
constexpr double kButtonHeight = 44;
}  // namespace

AlertView::AlertView(std::string title, std::string message, const std::string& cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : ChoiceView(std::move(title), alertButtons(cancelButtonTitle, std::move(otherButtonTitles)),
                 cancelButtonTitle.empty() ? -1 : 0),
      message_(std::move(message)) {
    box_->setCornerRadius(12);
    box_->setClipsToBounds(true);
    titleLabel_ = makeLabel(this->title(), 17, true);
    messageLabel_ = makeLabel(message_, 13, false);
    box_->addSubview(titleLabel_);
    box_->addSubview(messageLabel_);
    for (const auto& b : buttons()) box_->addSubview(b);
}

AlertView::~AlertView() = default;

void AlertView::show() { present(nullptr); }

void AlertView::report(int index) {
    // Kept alive while the answer runs, whatever the delegate does with its own references.
    auto keep = shared_from_this();
    if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
    if (on_click) on_click(index);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() { return visibleChoicesOf<AlertView>(); }

std::shared_ptr<AlertView> AlertView::topAlert() {
    auto alerts = visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
}

void AlertView::layoutSubviews() {
    const double inner = kWidth - 2 * kPadding;
    double y = kPadding;
    for (const auto& label : {titleLabel_, messageLabel_}) {
        // An empty label gets zero height and adds no spacing, so an alert without a message
        // leaves no gap for it.
        if (label->text().empty()) {
            label->setFrame(Rect(kPadding, y, inner, 0));
            continue;
        }
        // 1e6 acts as an unlimited height, so the label measures all its wrapped lines.
        Size s = label->sizeThatFits(Size{inner, 1e6});
        label->setFrame(Rect(kPadding, y, inner, s.height));
        y += s.height + 4;
    }
    // Swaps the last label's 4-point spacing for the bottom padding: with only a 20-point title, y
    // = 16 + 24 + 12 = 52 before the buttons.
    y += kPadding - 4;
    const auto& bs = buttons();
    // Two buttons side by side, otherwise one per row.
    if (bs.size() == 2) {
        // Two buttons share the width less a half-point divider: (270 − 0.5) / 2 = 134.75 each.
        const double w = (kWidth - 0.5) / 2;
        bs[0]->setFrame(Rect(0, y + 0.5, w, kButtonHeight));
        bs[1]->setFrame(Rect(w + 0.5, y + 0.5, w, kButtonHeight));
        y += kButtonHeight + 0.5;
    } else {
        for (const auto& b : bs) {
            // Each button starts half a point below the previous row, leaving a hairline between
            // rows.
            b->setFrame(Rect(0, y + 0.5, kWidth, kButtonHeight));
            y += kButtonHeight + 0.5;
        }
    }
    const Rect b = bounds();
    // The final y is the box's height, and the box is centred both ways in the view's bounds.
    box_->setFrame(Rect((b.width() - kWidth) / 2, (b.height() - y) / 2, kWidth, y));
}

}  // namespace platform
