#pragma once
// What the error report decides, without views: the type chooser's wrapping row of buttons (each the
// measured label at font 14 plus 24 wide, 15 apart, rows 41 apart from y 49, within W − 30), the types
// chosen in the order they were chosen, the `type` field sent, whether there is anything to send, and
// where the description and the chooser go when the keyboard shows.
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace platform {
class TextMeasurer;
}

class CorrectionForm {
public:
    static constexpr double kHeadingHeight = 34;
    static constexpr double kButtonHeight = 26;
    static constexpr double kGap = 15;
    static constexpr double kRowStep = 41;
    static constexpr double kFontSize = 14;

    struct TypeButton {
        std::string title;
        int key = 0;
        Rect frame;
    };
    struct Chooser {
        std::vector<TypeButton> buttons;
        double height = 0;  // 0 without types: only the heading shows
    };
    struct KeyboardPlaces {
        double contentHeight = 0;
        double chooserY = 0;
    };

    // The buttons of the common information's `correction_type` ({n, k} each) on a main screen
    // `screenWidth` wide.
    static Chooser layOut(const Value& types, const TextMeasurer& measurer, double screenWidth);
    // With the keyboard `keyboardHeight` high on a main screen `screenHeight` high, the chooser sits right
    // above it and the description fills what is left (never less than 0).
    static KeyboardPlaces keyboardShown(double screenHeight, double keyboardHeight, double chooserHeight);

    // Chooses a type, or unchooses it when it was chosen.
    void toggle(int key);
    bool isChosen(int key) const;
    const std::vector<std::string>& typeArray() const { return typeArray_; }
    // The chosen keys in the order chosen, joined by ","; "" when none.
    std::string typeText() const;
    // Something is described (any text, spaces too) or chosen.
    static bool canSubmit(const std::string& content, const std::string& typeText);

private:
    std::vector<std::string> typeArray_;
};
