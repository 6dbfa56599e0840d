#pragma once
// The header of the wrong-question book: three buttons side by side, one per state, each with its count
// and caption ("待消灭", "将消灭", "已消灭") on the state's colour, as wide as WrongStateLayout says
// for the book's shares. Built once; later data changes the counts and moves the buttons over 0.3 s.

#include <array>
#include <functional>
#include <memory>

#include "core/ThemeColour.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class WrongStateHeader : public View {
public:
    // Button tags: the state is tag ÷ 1000 − 1.
    static constexpr int kWaitingTag = 3000;  // "2"
    static constexpr int kGoingTag = 2000;    // "1"
    static constexpr int kGoneTag = 1000;     // "0"
    static constexpr double kAnimationDuration = 0.3;

    // A state button was tapped: its tag.
    using StateTapped = std::function<void(int tag)>;

    explicit WrongStateHeader(double width);

    // Shows the counts and shares of the book's data; `animated` moves the buttons to their new widths.
    void update(const Value& data, bool animated);
    void setOnState(StateTapped tapped) { onState_ = std::move(tapped); }

    const std::shared_ptr<Button>& button(std::size_t state) const { return buttons_[state]; }
    std::string typeName() const override { return "WrongStateHeader"; }

private:
    struct Part {
        int tag;
        const char* countKey;
        const char* shareKey;
        const char* caption;
        ThemeColour colour;
        ThemeColour border;
    };
    static const std::array<Part, 3> kParts;

    void build();

    std::array<std::shared_ptr<Button>, 3> buttons_;
    std::array<std::shared_ptr<Label>, 3> counts_;
    std::array<std::shared_ptr<Label>, 3> captions_;
    StateTapped onState_;
};
