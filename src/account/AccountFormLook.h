#pragma once
// The one look of the account forms: the coloured header with its back arrow and title, the field
// captions, the outlined text fields and the filled buttons. Screens place the pieces; colours come from
// the shared colour configuration.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class Label;
class TextField;
class View;
}  // namespace platform

class AccountFormLook {
public:
    // The header's height, which is also that of the status and navigation bars the account screens
    // inside the tab bar stand under.
    static constexpr double kHeaderHeight = 64;
    // The tag of the header's title label.
    static constexpr int kTitleTag = 900;
    // Filled buttons' title sizes: sign-in's button, and the other forms' buttons.
    static constexpr double kSignInButtonFontSize = 16;
    static constexpr double kFormButtonFontSize = 15;

    // Where the header puts the 12 x 22 back arrow (at y 14 in its 50-point button at (0, 14)) and the
    // title (x 0, the header's width); the recovery screen's header differs from the others'.
    struct HeaderLayout {
        double arrowX;
        double titleY;
        double titleHeight;
    };
    static constexpr HeaderLayout kSignInHeader{16, 20, 44};
    static constexpr HeaderLayout kRecoveryHeader{20, 0, 80};

    // The 64-point header across `width`: a back button calling `back`, and the title.
    static std::shared_ptr<View> header(double width, const std::string& title, std::function<void()> back,
                                        const HeaderLayout& layout = kSignInHeader);
    // A caption over a field ("手机号 :").
    static std::shared_ptr<Label> caption(const std::string& text, Rect frame);
    // An outlined field with a 10-point blank margin on the left; "Done" as its return key.
    static std::shared_ptr<TextField> field(Rect frame, const std::string& placeholder, KeyboardType keyboard,
                                            bool secure = false);
    // A filled button: white bold title of `fontSize` on the form colour.
    static std::shared_ptr<Button> filledButton(const std::string& title, Rect frame, double fontSize,
                                                std::function<void()> action);
    // A plain text button in the form colour.
    static std::shared_ptr<Button> textButton(const std::string& title, Rect frame, std::function<void()> action);
    // The screen's height under the header (or the bars).
    static double heightUnderHeader();
    // The placeholder text of the common information's `placeholder_text` under `key`.
    static std::string placeholder(const std::string& key);
};
