/*
 * Builds a reusable row that holds both a title label and kColumns buttons and switches between
 * them. showTitle hides the buttons, and showNumbers hides the title and fills one button per
 * item. Each button's tap reports the title it shows at tap time, so a row reused for other
 * numbers needs no new handlers. paint is static, so the sheet can repaint a button that is
 * already on screen.
 */
#include "practice/TestAnswerSheetRow.h"

#include <charconv>

#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kSide = 30;

}  // namespace

std::shared_ptr<TestAnswerSheetRow> TestAnswerSheetRow::make(double width,
                                                             const std::function<void(const std::string& no)>& onTap) {
    auto row = std::make_shared<TestAnswerSheetRow>();
    row->build(width, onTap);
    return row;
}

void TestAnswerSheetRow::build(double width, const std::function<void(const std::string& no)>& onTap) {
    setBackgroundColor(std::nullopt);  // the sheet's grey shows through
    setSelectionStyle(TableViewCellSelectionStyle::None);
    const auto& content = contentView();
    title_ = std::make_shared<Label>(Rect(15, 0, width - 30, 20));
    title_->setFont(Font::system(15));
    content->addSubview(title_);
    // Each button is kSide wide and centred in an equal slice of the row. For example, width 375
    // with five columns gives slices of 75, with buttons at x 22.5, 97.5 and so on.
    const double column = width / kColumns;
    for (int i = 0; i < kColumns; ++i) {
        auto button = std::make_shared<Button>(Rect(i * column + (column - kSide) / 2, 0, kSide, kSide));
        button->titleLabel()->setFont(Font::system(16));
        // The title is the `no` the button shows now, whichever row it was reused for.
        button->addTarget(ControlEvent::TouchUpInside, [onTap](const std::shared_ptr<Control>& sender) {
            onTap(std::static_pointer_cast<Button>(sender)->currentTitle());
        });
        content->addSubview(button);
        buttons_[static_cast<std::size_t>(i)] = button;
    }
}

void TestAnswerSheetRow::showTitle(const std::string& title) {
    title_->setHidden(false);
    title_->setText(title);
    for (const auto& button : buttons_) button->setHidden(true);
}

void TestAnswerSheetRow::showNumbers(std::span<const TestSession::SheetItem> items) {
    title_->setHidden(true);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        Button& button = *buttons_[i];
        // Buttons beyond the item count are hidden, so a short last row shows only its own
        // numbers.
        button.setHidden(i >= items.size());
        if (i >= items.size()) continue;
        const std::string& no = items[i].no;
        button.setTitle(no);
        int tag = 0;  // a number that does not read as one tags nothing
        // When no digits lead the string, the tag stays 0. A string that starts with digits and
        // then has other characters is tagged with those leading digits.
        std::from_chars(no.data(), no.data() + no.size(), tag);
        button.setTag(tag);
        paint(button, items[i].answered);
    }
}

std::vector<std::shared_ptr<Button>> TestAnswerSheetRow::shownButtons() const {
    std::vector<std::shared_ptr<Button>> shown;
    for (const auto& button : buttons_)
        if (!button->isHidden()) shown.push_back(button);
    return shown;
}

void TestAnswerSheetRow::paint(Button& button, bool answered) {
    // The dp_r image with white text marks an answered question; dp_k with the theme's fontcolor_3
    // marks an unanswered one.
    button.setBackgroundImage(Image::named(answered ? "dp_r" : "dp_k"));
    button.setTitleColor(answered ? Color::white() : Theme::colour(Theme::fontcolor_3, Color::fromHex(0x333333)));
}
