// The error report's decisions without views, with fixed metrics (a character as wide as the font size):
// the wrapping type buttons (an over-wide first one starts a new row), the types in the order chosen, the
// keyboard move with its clamp, and what may be sent.
#include "review/CorrectionForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/UsingPlatform.h"

namespace {

Value types(const std::vector<std::string>& names) {
    Value list = Value::array();
    int key = 1;
    for (const std::string& name : names) list.append(Value::dictionary({{"n", name}, {"k", key++}}));
    return list;
}

std::vector<Rect> frames(const CorrectionForm::Chooser& chooser) {
    std::vector<Rect> all;
    for (const auto& button : chooser.buttons) all.push_back(button.frame);
    return all;
}

TEST(CorrectionFormTest, TypeButtonsWrapWithinTheScreen) {
    const FixedMetricsMeasurer measurer;
    // Four characters at 14 points + 24: 80 wide; three fit in 290 with their gaps, the fourth wraps.
    const auto chooser =
        CorrectionForm::layOut(types({"题干有误", "答案有误", "解析有误", "选项有误", "其他问题"}), measurer, 320);
    EXPECT_EQ(frames(chooser), (std::vector<Rect>{Rect(15, 49, 80, 26), Rect(110, 49, 80, 26), Rect(205, 49, 80, 26),
                                                  Rect(15, 90, 80, 26), Rect(110, 90, 80, 26)}));
    EXPECT_EQ(chooser.buttons[2].key, 3);
    EXPECT_EQ(chooser.buttons[2].title, "解析有误");
    EXPECT_EQ(chooser.height, 131);

    // A label wider than the usable width measures at most 290 (20 characters a line) and still does not
    // fit: even as the first button it starts a new row.
    const auto wide = CorrectionForm::layOut(types({std::string(25, 'x'), "其他"}), measurer, 320);
    EXPECT_EQ(frames(wide), (std::vector<Rect>{Rect(15, 90, 304, 26), Rect(15, 131, 52, 26)}));

    for (const Value& none : {Value(), Value::array(), Value("题干有误")}) {
        const auto empty = CorrectionForm::layOut(none, measurer, 320);
        EXPECT_TRUE(empty.buttons.empty());
        EXPECT_EQ(empty.height, 0);
    }
}

TEST(CorrectionFormTest, TypesAreSentInTheOrderChosen) {
    CorrectionForm form;
    EXPECT_EQ(form.typeText(), "");
    for (int key : {3, 1, 2, 3}) form.toggle(key);
    EXPECT_EQ(form.typeText(), "1,2");
    EXPECT_TRUE(form.isChosen(1));
    EXPECT_FALSE(form.isChosen(3));

    const struct {
        const char* content;
        const char* type;
        bool sendable;
    } cases[] = {{"", "", false}, {" ", "", true}, {"", "2", true}, {"答案错了", "", true}};
    for (const auto& c : cases) EXPECT_EQ(CorrectionForm::canSubmit(c.content, c.type), c.sendable) << c.content;
}

TEST(CorrectionFormTest, TheChooserSitsAboveTheKeyboardAndNeverAboveTheTop) {
    const auto shown = CorrectionForm::keyboardShown(568, 216, 131);
    EXPECT_EQ(shown.chooserY, 157);
    EXPECT_EQ(shown.contentHeight, 157);
    const auto clamped = CorrectionForm::keyboardShown(480, 300, 131);
    EXPECT_EQ(clamped.chooserY, 0);
    EXPECT_EQ(clamped.contentHeight, 0);
}

}  // namespace
