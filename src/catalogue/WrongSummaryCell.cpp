/*
 * Builds the summary row's three state buttons and sizes them side by side. Each button carries a
 * count label and a name label, which are found again by the tags that share its index i with
 * kStates[i]. The constructor builds the buttons at the least width. cellWithTableView wires the
 * taps to on_state only for a new row, and fill() sets the counts and animates the buttons to new
 * widths.
 */
#include "catalogue/WrongSummaryCell.h"

#include "catalogue/SuitTestModel.h"
#include "core/Theme.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/UsingPlatform.h"

namespace {

// These are the left inset, the top of the buttons, their height, the gap between neighbours and
// the animation length in seconds.
constexpr double kLeft = 15;
constexpr double kTop = 20;
constexpr double kButtonHeight = 80;
constexpr double kGap = 2;
constexpr double kAnimation = 0.3;
// The count and name labels of the three buttons, in order.
constexpr int kCountTags[3] = {2011, 3011, 4011};
constexpr int kNameTags[3] = {2012, 3012, 4012};

// With interaction off, a touch on the label is left to the button underneath it.
std::shared_ptr<Label> centred(int tag, double fontSize, Color colour) {
    auto label = std::make_shared<Label>();
    label->setTag(tag);
    label->setFont(Font::system(fontSize));
    label->setTextColor(colour);
    label->setTextAlignment(TextAlignment::Center);
    label->setUserInteractionEnabled(false);
    return label;
}

}  // namespace

std::shared_ptr<WrongSummaryCell> WrongSummaryCell::cellWithTableView(TableView& table) {
    // A reused row already has its targets, so it returns before they could be added a second
    // time.
    if (auto reused = std::dynamic_pointer_cast<WrongSummaryCell>(table.dequeueReusableCell(kReuseIdentifier)))
        return reused;
    auto cell = std::make_shared<WrongSummaryCell>();
    // The buttons reach the cell weakly, once it is owned.
    for (const auto& button : cell->buttons_)
        button->addTarget(ControlEvent::TouchUpInside, bindWeak(cell.get(), [tag = button->tag()](WrongSummaryCell& c) {
                              // The tag is captured when the target is added, while on_state is
                              // read at tap time, so a screen may set or replace it later.
                              if (c.on_state) c.on_state(tag);
                          }));
    return cell;
}

WrongSummaryCell::WrongSummaryCell() : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    setSelectionStyle(TableViewCellSelectionStyle::None);
    // Button i takes the tag, fill and border of state i; its count label stays empty until
    // fill().
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const SuitTestModel::State& state = SuitTestModel::kStates[i];
        auto button = std::make_shared<Button>();
        button->setTag(state.tag);
        button->setCornerRadius(5);
        button->setClipsToBounds(true);
        button->setBorderWidth(1);
        button->setBackgroundImage(Image::withColor(Theme::colour(state.fill)));
        button->setBorderColor(Theme::colour(state.border));
        button->addSubview(centred(kCountTags[i], 28, Color::white()));
        auto name = centred(kNameTags[i], 13, Color::white().withAlpha(0.8));
        name->setText(state.name);
        button->addSubview(name);
        contentView()->addSubview(button);
        buttons_[i] = button;
    }
    // A row that has not been filled still shows three buttons at the least width.
    layOut({SuitTestModel::kButtonLeast, SuitTestModel::kButtonLeast, SuitTestModel::kButtonLeast});
}

// x advances by width + 2, so three widths of 60 place the buttons at x 15, 77 and 139. A missing
// width falls back to kButtonLeast. Inside the 80-point button, the count takes y 20 to 50 and the
// name y 50 to 70.
void WrongSummaryCell::layOut(const std::vector<double>& widths) {
    double x = kLeft;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const double width = i < widths.size() ? widths[i] : SuitTestModel::kButtonLeast;
        buttons_[i]->setFrame(Rect(x, kTop, width, kButtonHeight));
        if (auto count = buttons_[i]->viewWithTag(kCountTags[i])) count->setFrame(Rect(0, 20, width, 30));
        if (auto name = buttons_[i]->viewWithTag(kNameTags[i])) name->setFrame(Rect(0, 50, width, 20));
        x += width + kGap;
    }
}

// Counts beyond three are ignored, and with fewer counts the remaining labels keep their old text.
void WrongSummaryCell::fill(const std::vector<std::string>& counts, const std::vector<double>& widths) {
    for (std::size_t i = 0; i < buttons_.size() && i < counts.size(); ++i)
        if (auto count = std::dynamic_pointer_cast<Label>(buttons_[i]->viewWithTag(kCountTags[i])))
            count->setText(counts[i]);
    // The layout step is bound weakly, so a row freed before the animation runs is not laid out.
    View::animate(kAnimation, bindWeak(this, [widths](WrongSummaryCell& cell) { cell.layOut(widths); }));
}
