/*
 * Lays out the chooser's buttons greedily from left to right in single precision, wrapping to a
 * new row when a button does not fit. It keeps the chosen keys as text in the order they were
 * chosen and derives the submitted type text from them. It also works out the keyboard positions
 * from the heights.
 */
#include "review/CorrectionForm.h"

#include <algorithm>

#include "core/WholeNumber.h"
#include "platform/text/Font.h"
#include "platform/text/TextMeasurer.h"

CorrectionForm::Chooser CorrectionForm::layOut(const Value& types, const TextMeasurer& measurer, double screenWidth) {
    Chooser chooser;
    // No list, or an empty one, leaves height 0, which also keeps back() below from running on an
    // empty vector.
    if (!types.isArray() || types.count() == 0) return chooser;
    // Single precision, as the chooser has always been laid out.
    const float usable = static_cast<float>(screenWidth) - 30.0F;
    float top = static_cast<float>(kHeadingHeight + kGap);
    float end = 0;
    for (const Value& type : types.items()) {
        const std::string title = type["n"].serverText();
        const float measured =
            title.empty()
                ? 0.0F
                : static_cast<float>(
                      measurer.boundingRect(title, Size{usable, kButtonHeight}, Font::system(kFontSize)).width());
        const float width = measured + 24.0F;
        // The fit test ignores the trailing gap; on a 375-wide screen (usable 345), a first button
        // 84 wide fits, end becomes 99 and its x is 99 − 84 = 15.
        if (end + width <= usable) {
            end = end + width + static_cast<float>(kGap);
        } else {
            top += static_cast<float>(kRowStep);
            // A wrapped button also starts at x 15, since end − width is the gap.
            end = width + static_cast<float>(kGap);
        }
        chooser.buttons.push_back(
            TypeButton{title, static_cast<int>(type["k"].intValue()), Rect(end - width, top, width, kButtonHeight)});
    }
    // The height is the last row's bottom plus 15, so one row gives 49 + 26 + 15 = 90.
    chooser.height = chooser.buttons.back().frame.maxY() + kGap;
    return chooser;
}

CorrectionForm::KeyboardPlaces CorrectionForm::keyboardShown(double screenHeight, double keyboardHeight,
                                                             double chooserHeight) {
    // The description runs from the top down to the chooser, so its height and the chooser's y are
    // the same number; 667 − 64 − 258 − 90 gives 255.
    const double y = screenHeight - 64 - keyboardHeight - chooserHeight;
    return KeyboardPlaces{std::max(0.0, y), std::max(0.0, y)};
}

void CorrectionForm::toggle(int key) {
    // Keys are stored as wholeNumber's text, the same form that isChosen searches for and typeText
    // joins; toggling a key twice removes it.
    const std::string text = wholeNumber(key);
    const auto found = std::find(typeArray_.begin(), typeArray_.end(), text);
    if (found != typeArray_.end()) typeArray_.erase(found);
    else typeArray_.push_back(text);
}

bool CorrectionForm::isChosen(int key) const {
    return std::find(typeArray_.begin(), typeArray_.end(), wholeNumber(key)) != typeArray_.end();
}

std::string CorrectionForm::typeText() const {
    std::string text;
    for (const std::string& key : typeArray_) text += (text.empty() ? "" : ",") + key;
    return text;
}

bool CorrectionForm::canSubmit(const std::string& content, const std::string& typeText) {
    // The description only has to be non-empty, while the type text goes through Value's blank
    // test.
    return !content.empty() || !Value(typeText).isBlank();
}
