/*
 * Builds an action sheet on ChoiceView: the helpers turn the three kinds of titles into one button
 * list and the cancel index ChoiceView is built with, the constructor fills the box with the title
 * label and the buttons, and layoutSubviews stacks them from the top and pins the box to the
 * bottom of the view. Presses come back through report, which tells the delegate and then
 * on_click.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {
std::vector<std::string> sheetButtons(const std::string& cancel, const std::string& destructive,
                                      std::vector<std::string> others) {
    std::vector<std::string> all;
    if (!destructive.empty()) all.push_back(destructive);
    for (auto& o : others) all.push_back(std::move(o));
    if (!cancel.empty()) all.push_back(cancel);
    return all;
}

// With a destructive title and two others the order is destructive, other, other, cancel, so the
// cancel index is 2 + 1 = 3; no cancel title gives -1.
int cancelIndexOf(const std::string& cancel, const std::string& destructive, std::size_t others) {
    if (cancel.empty()) return -1;
    return static_cast<int>(others) + (destructive.empty() ? 0 : 1);
}

constexpr double kButtonHeight = 44;
constexpr double kTitleHeight = 44;
constexpr double kCancelGap = 6;
}  // namespace

ActionSheet::ActionSheet(std::string title, const std::string& cancelButtonTitle,
                         const std::string& destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : ChoiceView(std::move(title), sheetButtons(cancelButtonTitle, destructiveButtonTitle, otherButtonTitles),
                 cancelIndexOf(cancelButtonTitle, destructiveButtonTitle, otherButtonTitles.size())),
      destructiveIndex_(destructiveButtonTitle.empty() ? -1 : 0) {
    // The title label goes in before the buttons; layoutSubviews finds it by its Label type and
    // places it above them.
    if (!this->title().empty()) box_->addSubview(makeLabel(this->title(), 13, false));
    for (const auto& b : buttons()) box_->addSubview(b);
    if (destructiveIndex_ >= 0) buttons()[destructiveIndex_]->setTitleColor(Color::rgb(255, 59, 48));
}

ActionSheet::~ActionSheet() = default;

void ActionSheet::showInView(const std::shared_ptr<View>& view) { present(view ? view->window() : nullptr); }

void ActionSheet::report(int index) {
    // Holds a reference so the sheet stays alive while the delegate and on_click run, even if they
    // drop theirs.
    auto keep = shared_from_this();
    if (auto d = delegate()) d->actionSheetClickedButtonAtIndex(*this, index);
    if (on_click) on_click(index);
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets() { return visibleChoicesOf<ActionSheet>(); }

std::shared_ptr<ActionSheet> ActionSheet::topSheet() {
    auto sheets = visibleSheets();
    return sheets.empty() ? nullptr : sheets.back();
}

void ActionSheet::layoutSubviews() {
    const double width = bounds().width();
    double y = 0;
    for (const auto& v : box_->subviews()) {
        if (auto label = std::dynamic_pointer_cast<Label>(v)) {
            label->setFrame(Rect(0, y, width, kTitleHeight));
            y += kTitleHeight + 0.5;
        }
    }
    const auto& bs = buttons();
    for (std::size_t i = 0; i < bs.size(); ++i) {
        // The cancel button stands apart at the bottom.
        if (static_cast<int>(i) == cancelButtonIndex()) y += kCancelGap;
        bs[i]->setFrame(Rect(0, y, width, kButtonHeight));
        y += kButtonHeight + 0.5;
    }
    // The box is as tall as its rows and sits flush with the bottom: a title and three buttons
    // with cancel last give 44.5 + 3 × 44.5 + 6 = 184 points.
    box_->setFrame(Rect(0, bounds().height() - y, width, y));
}

}  // namespace platform
