#include "practice/TestAnswerSheet.h"

#include <charconv>

#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kSide = 30;
constexpr double kRowStep = 55;
constexpr int kColumns = 5;

}  // namespace

double TestAnswerSheet::layout(View& into, const std::vector<TestSession::SheetGroup>& groups, double width,
                               const std::function<void(const std::string& no)>& onTap,
                               std::map<std::string, std::shared_ptr<Button>>& buttons) {
    const double column = width / kColumns;
    double titleY = kFirstTitleY;
    double rowY = kFirstTitleY - 60;
    for (const TestSession::SheetGroup& group : groups) {
        auto title = std::make_shared<Label>(Rect(15, titleY, width - 30, 20));
        title->setFont(Font::system(15));
        title->setText(group.title);
        into.addSubview(title);
        rowY = titleY + 40;
        for (std::size_t i = 0; i < group.items.size(); ++i) {
            if (i > 0 && i % kColumns == 0) rowY += kRowStep;
            const double x = static_cast<double>(i % kColumns) * column + (column - kSide) / 2;
            auto button = std::make_shared<Button>(Rect(x, rowY, kSide, kSide));
            const std::string& no = group.items[i].no;
            button->setTitle(no);
            button->titleLabel()->setFont(Font::system(16));
            int tag = 0;  // a number that does not read as one tags nothing
            std::from_chars(no.data(), no.data() + no.size(), tag);
            button->setTag(tag);
            paint(*button, group.items[i].answered);
            button->addTarget(ControlEvent::TouchUpInside, [onTap, no](const std::shared_ptr<Control>&) { onTap(no); });
            into.addSubview(button);
            buttons[no] = button;
        }
        titleY = rowY + 60;
    }
    return groups.empty() ? kFirstTitleY - 60 : rowY;
}

void TestAnswerSheet::paint(Button& button, bool answered) {
    button.setBackgroundImage(Image::named(answered ? "dp_r" : "dp_k"));
    button.setTitleColor(answered ? Color::white() : Theme::colour(Theme::fontcolor_3, Color::fromHex(0x333333)));
}
