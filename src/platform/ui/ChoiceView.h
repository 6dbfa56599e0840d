#pragma once
// Common ground of alerts and action sheets: a title, buttons by index, a dimmed backdrop over the
// window, and the answer. Answering (a tap on a button, or clickButton from code) reports the index,
// then closes. Shown choices are listed, so the driver finds the topmost one.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class Button;
class Label;

class ChoiceView : public View {
public:
    ~ChoiceView() override;

    const std::string& title() const { return title_; }
    int numberOfButtons() const { return static_cast<int>(buttonTitles_.size()); }
    // "" for an index out of range.
    std::string buttonTitleAtIndex(int index) const;
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    int cancelButtonIndex() const { return cancelIndex_; }  // -1 when there is none
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
    const std::shared_ptr<View>& box() const { return box_; }

    bool isVisible() const;
    // The user's answer: reports the index, then closes. False when not shown or out of range.
    bool clickButton(int index);
    // The same by title; false when no button has it.
    bool clickButton(const std::string& title);
    // Closes without an answer.
    void dismiss();

    // Shown choices of every kind, bottom to top.
    static std::vector<std::shared_ptr<ChoiceView>> visibleChoices();
    static void dismissAll();

protected:
    // Shown choices of one kind, bottom to top.
    template <class Kind>
    static std::vector<std::shared_ptr<Kind>> visibleChoicesOf() {
        std::vector<std::shared_ptr<Kind>> found;
        for (const auto& c : visibleChoices()) {
            if (auto k = std::dynamic_pointer_cast<Kind>(c)) found.push_back(std::move(k));
        }
        return found;
    }

    ChoiceView(std::string title, std::vector<std::string> buttonTitles, int cancelIndex);
    // Adds the choice over `window` (the key window when null) and lists it.
    void present(std::shared_ptr<View> window);
    virtual void report(int index) = 0;
    std::shared_ptr<Label> makeLabel(const std::string& text, double fontSize, bool bold);

    std::shared_ptr<View> box_;

private:
    std::string title_;
    std::vector<std::string> buttonTitles_;
    int cancelIndex_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace platform
